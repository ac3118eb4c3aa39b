#!/usr/bin/env python3
"""Runs every benchmark of the game and prints one table: each figure, its goal
and the ratio to the goal (1 or below meets it). CPU times are of all threads
unless a row says otherwise (the machine may be shared: wall time would lie);
each figure is the median of a few runs."""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROWS = []


def run_game(binary, args, env=None, timeout=600):
    """Runs the game; returns (cpu seconds of all its threads, peak RSS MB, wall)."""
    data = tempfile.mkdtemp(prefix="pw-bench-")
    full_env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if env:
        full_env.update(env)
    start = time.monotonic()
    proc = subprocess.Popen([binary, "--data-dir", data] + args, env=full_env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        _, status, usage = os.wait4(proc.pid, 0)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    wall = time.monotonic() - start
    if status != 0:
        raise RuntimeError(f"{binary} {' '.join(args)} exited with {status}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, wall


def headless(binary, frames, size, software):
    args = ["--headless", "--frames", str(frames), "--size", f"{size[0]}x{size[1]}"]
    if software:
        args.append("--software")
    return run_game(binary, args)


# Headless frames are 1/60 s of game time: the loading view is gone after 2.5 s.
FIRST_SCREEN_FRAME = 180


def cpu_per_frame(binary, size, software, reps, short=FIRST_SCREEN_FRAME,
                  long=FIRST_SCREEN_FRAME + 100):
    """All-threads CPU of one frame on the first screen after the loading view:
    the difference of a long and a short run, so start-up and shut-down cancel out."""
    values = []
    for _ in range(reps):
        a = headless(binary, short, size, software)[0]
        b = headless(binary, long, size, software)[0]
        values.append((b - a) / (long - short) * 1000.0)
    return statistics.median(values)


def add(name, value, goal, unit, lower_is_better=True):
    ROWS.append((name, value, goal, unit, lower_is_better))


def bench_medians(binary, bench_filter, repetitions=3):
    """Google Benchmark medians by run name."""
    if not os.path.exists(binary):
        print(f"skipped {binary}: not built", file=sys.stderr)
        return {}
    # The JSON goes to a file of its own: the game logs to standard output.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([binary, f"--benchmark_filter={bench_filter}",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json",
                        f"--benchmark_repetitions={repetitions}",
                        "--benchmark_report_aggregates_only=true"],
                       env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        report = json.load(open(out.name))
    result = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name", "median") == "median":
            result[b["run_name"]] = b
    return result


def to_ms(b, key="cpu_time"):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b[key] * scale


def find(medians, *parts):
    for name, b in medians.items():
        if all(p in name for p in parts):
            return b
    return None


def scratch_rows(bench_dir):
    m = bench_medians(os.path.join(bench_dir, "scratch_frame_bench"),
                      "BM_ScratchingFrame|BM_StampingCoverageRatio", 3)
    for software, kind in ((0, "OpenGL"), (1, "software")):
        for width in (540, 1080, 2160):
            b = find(m, f"BM_ScratchingFrame/{software}/{width}/", "process_time")
            if b:
                add(f"Scratching frame, all threads, {kind} {width}x{width * 16 // 9}",
                    to_ms(b), 12, "ms")
    b = next((v for k, v in m.items() if k.startswith("BM_ScratchingFrame/0/1080/")
              and "process_time" not in k), None)
    if b:
        add("Scratching frame, main thread, OpenGL 1080x1920", to_ms(b), 2, "ms")
    b = find(m, "BM_StampingCoverageRatio")
    if b:
        add("Stamping: full recount over running coverage (higher is better)",
            b["recount_ratio"], 3, "x", lower_is_better=False)


def save_rows(bench_dir):
    m = bench_medians(os.path.join(bench_dir, "save_load_bench"), "BM_SaveLevel/|BM_LoadLevel/", 3)
    for side in (512, 780, 1024, 2048):
        for kind, label in (("Save", "BM_SaveLevel/"), ("Load", "BM_LoadLevel/")):
            b = find(m, f"{label}{side}")
            if b:
                # Loading has no goal of its own; it is shown beside the save.
                goal = 20 if kind == "Save" else None
                add(f"{kind} a level, {side}x{side} mask (wall time)", to_ms(b, "real_time"),
                    goal, "ms")


def start_rows(bench_dir):
    m = bench_medians(os.path.join(bench_dir, "start_up_bench"), "BM_Start", 1)
    b = find(m, "BM_StartToFirstInteractiveFrame")
    if b:
        add("Start to first interactive frame, loader minimum 0 (main thread)",
            to_ms(b, "real_time"), 200, "ms")


def memory_rows(game, frames_list):
    for frames in frames_list:
        try:
            rss = headless(game, frames, (1080, 1920), False)[1]
        except (RuntimeError, subprocess.TimeoutExpired) as e:
            print(f"skipped RSS at {frames} frames: {e}", file=sys.stderr)
            continue
        add(f"Peak RSS, headless OpenGL, {frames} frames", rss, 150, "MB")
    add("Peak RSS, software renderer, 600 frames",
        headless(game, 600, (1080, 1920), True)[1], 120, "MB")


def window_rows(game):
    """The real window on a virtual display: the game's CPU share while idle
    (a long run minus a short one) and its peak RSS."""
    if shutil.which("Xvfb") is None:
        print("skipped the window: no Xvfb", file=sys.stderr)
        return
    display = ":97"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The renderer the game chooses (software where no graphics device is
    # found), and OpenGL on the CPU as it was before that choice.
    kinds = (("chosen renderer", []), ("OpenGL on llvmpipe", ["--opengl"]))
    figures = []
    try:
        time.sleep(1.0)  # the display comes up
        env = {"DISPLAY": display}
        for kind, extra in kinds:
            # Twelve seconds apart, so the spread of the start's own cost stays small.
            short_cpu, _, short_wall = run_game(game, ["--seconds", "4"] + extra, env)
            long_cpu, rss, long_wall = run_game(game, ["--seconds", "16"] + extra, env)
            share = (long_cpu - short_cpu) / (long_wall - short_wall) * 100.0
            figures.append((kind, rss, share))
    finally:
        server.terminate()
        server.wait()
    for kind, rss, share in figures:
        add(f"Window 540x960 ({kind}), idle first screen: peak RSS", rss, 100, "MB")
        add(f"Window 540x960 ({kind}), idle first screen: CPU", share, 15, "% of a core")


def frame_rows(game, reps):
    for software in (False, True):
        kind = "software" if software else "OpenGL"
        for size in ((540, 960), (1080, 1920), (2160, 3840)):
            # Long enough that the start's own spread (a few hundred ms of CPU)
            # stays small against the frames measured.
            n = reps if size[0] <= 1080 else 1
            frames = 500 if size[0] <= 1080 else 200
            value = cpu_per_frame(game, size, software, n, FIRST_SCREEN_FRAME,
                                  FIRST_SCREEN_FRAME + frames)
            add(f"Idle frame, first screen, {kind} {size[0]}x{size[1]}", value, 4, "ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--frames", default="60,600,10000")
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    game = os.path.join(args.build, "peekaword")
    only = set(filter(None, args.only.split(",")))
    def want(part):
        return not only or part in only
    if want("memory"):
        memory_rows(game, [int(f) for f in args.frames.split(",")])
    if want("frames"):
        frame_rows(game, args.reps)
    if want("window"):
        window_rows(game)
    bench_dir = os.path.join(args.build, "bench")
    if want("scratch"):
        scratch_rows(bench_dir)
    if want("save"):
        save_rows(bench_dir)
    if want("start"):
        start_rows(bench_dir)
    print_table()


def print_table():
    name_width = max(len(r[0]) for r in ROWS) if ROWS else 10
    print(f"{'Figure':<{name_width}}  {'Value':>10}  {'Goal':>8}  {'Ratio':>6}")
    for name, value, goal, unit, lower_is_better in ROWS:
        if goal is None:
            print(f"{name:<{name_width}}  {value:>10.2f}  {'-':>8}  {'-':>6}  {unit}")
            continue
        ratio = value / goal if lower_is_better else (goal / value if value else float("inf"))
        print(f"{name:<{name_width}}  {value:>10.2f}  {goal:>8g}  {ratio:>6.2f}  {unit}")


if __name__ == "__main__":
    main()

# The commands of the project: `make run` plays, `make test` checks,
# `make package` builds the Debian package.
.PHONY: run test build deps clean bench sweep soak bench-autoplay package goldens fuzz tsan

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target peekaword

run: build
	./build/release/peekaword $(ARGS)

test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS)

# Draws the main screens again and stores them as the approved pictures the
# golden tests compare with (tests/fixtures/goldens); look at each before committing.
goldens: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target tests_scenes
	@cd build/asan && PW_UPDATE_GOLDENS=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		./tests/tests_scenes --gtest_filter='GoldensTest.*' --gtest_brief=1

# A .deb of the release build in build/release, installable with
# `apt install ./build/release/peekaword_*.deb`.
package: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target peekaword pw_icons
	@cd build/release && cpack -G DEB

# Builds the fuzzers with clang and runs each for SECONDS seconds (RUNS=N stops
# each after N executions instead), printing executions and findings.
SECONDS ?= 60
RUNS ?= 0
FUZZ_JOBS ?= 4
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	@bash scripts/run-fuzzers $(SECONDS) $(FUZZ_JOBS) $(RUNS)

# The threaded test programs under ThreadSanitizer.
TSAN_TESTS = tests_platform_services tests_platform_engine tests_persistence tests_features tests_core
TSAN_REGEX = ^($(subst $(eval) ,|,$(strip $(TSAN_TESTS))))(_[0-9]+)?$$
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) $(addprefix --target ,$(TSAN_TESTS))
	@cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
		ctest --output-on-failure -j $(JOBS) -R '$(TSAN_REGEX)'

# Every benchmark, one table of figures against their goals (a few minutes).
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target peekaword scratch_frame_bench \
		save_load_bench start_up_bench
	@python3 bench/report.py --build build/release
	@$(MAKE) --no-print-directory bench-autoplay

# Every album level and daily puzzle in every language, played by the autoplayer.
SWEEP_JOBS ?= 4
sweep: build
	@python3 scripts/sweep -j $(SWEEP_JOBS) $(ARGS)

# Kills the autoplaying game at random moments and checks nothing saved goes back.
KILLS ?= 50
soak: build
	@python3 scripts/soak --kills $(KILLS) $(ARGS)

# Frame-time percentiles of a 20-level autoplay (ARGS=--software: without a GPU).
bench-autoplay: build
	@python3 scripts/bench-autoplay $(ARGS)

clean:
	rm -rf build

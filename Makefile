# The two commands of the project: `make run` plays, `make test` checks.
.PHONY: run test build deps clean bench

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

# Every benchmark, one table of figures against their goals (a few minutes).
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target peekaword scratch_frame_bench \
		save_load_bench start_up_bench
	@python3 bench/report.py --build build/release

clean:
	rm -rf build

# A thin front to the CMake presets. `make run` builds and starts the game, `make test` builds and runs the tests,
# `make tsan` runs the connection's tests under ThreadSanitizer, `make fuzz` fuzzes every reader (docs/fuzz.md),
# `make soak` plays the journey under a misbehaving server for a hundred seeds.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps release run test tsan fuzz soak bench format clean

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	cmake --preset release

build/test/build.ninja: | deps
	cmake --preset test

# What `make run` starts and nothing else (the build preset `run`: the launcher, the stand-in server, the builder and
# the sample world it writes); the tests are built by `make test`, the benchmarks by `make bench`.
release: deps build/release/build.ninja
	cmake --build --preset run -j $(JOBS)

run: release
	scripts/run-game $(ARGS)

test: deps build/test/build.ninja
	cmake --build --preset test -j $(JOBS)
	ctest --preset test

build/tsan/build.ninja: | deps
	cmake --preset tsan

# The connection's tests (label net) under ThreadSanitizer.
tsan: deps build/tsan/build.ninja
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

build/fuzz/build.ninja: | deps
	cmake --preset fuzz

# Every reader of outside bytes under libFuzzer, FUZZ_SECONDS (60) each, two at a time; ARGS names some readers.
fuzz: deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz $(ARGS)

# The journey under server faults for SOAK_RUNS (100) seeds, SOAK_JOBS (3) at a time; the last line gives the time.
soak: deps build/test/build.ninja
	cmake --build --preset test -j $(JOBS)
	scripts/soak

bench: deps build/release/build.ninja
	cmake --build --preset bench -j $(JOBS)
	build/release/bench/veltrane-bench
	build/release/bench/veltrane-game-bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build

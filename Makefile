# A thin front to the CMake presets. `make run` builds and starts the game, `make test` builds and runs the tests.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps release run test bench format clean

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	cmake --preset release

build/test/build.ninja: | deps
	cmake --preset test

release: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)

run: release
	scripts/run-game $(ARGS)

test: deps build/test/build.ninja
	cmake --build --preset test -j $(JOBS)
	ctest --preset test

bench: release
	build/release/bench/veltrane-bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build

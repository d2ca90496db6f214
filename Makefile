# Thin front door; CMake presets do the work. Each target installs missing Debian packages first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps play test bench fuzz build clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build
	./build/release/app/spearstand $(ARGS)

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh build/release

clean:
	rm -rf build

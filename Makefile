# Thin front door; CMake presets do the work. Each target installs missing Debian packages first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps play test bench fuzz build package clean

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

# A .deb of the release build (build/release/spearstand_<version>_<arch>.deb), dependencies from dpkg-shlibdeps.
package: build
	cmake --build --preset release --target package

bench: build
	@bash scripts/run-benchmarks.sh build/release

# The save-file fuzzer is its own small CMake project: it builds with clang and libFuzzer.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)
	mkdir -p fuzz/corpus/save_file
	./build/fuzz/save_file_fuzzer -max_total_time=60 -timeout=5 -dict=fuzz/save_file.dict -artifact_prefix=fuzz/ fuzz/corpus/save_file fuzz/seeds/save_file

clean:
	rm -rf build

# Thin front door; CMake presets do the work. Each target installs missing Debian packages first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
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

# The fuzzers are their own small CMake project: they build with clang and libFuzzer. The content loaders' targets
# run FUZZ_SECONDS each, JOBS at a time, and end with a table of inputs run and findings.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)
	mkdir -p fuzz/corpus/save_file
	./build/fuzz/save_file_fuzzer -max_total_time=60 -timeout=5 -dict=fuzz/save_file.dict -artifact_prefix=fuzz/ fuzz/corpus/save_file fuzz/seeds/save_file
	bash scripts/run-content-fuzzers.sh $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf build

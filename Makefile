# Thin front door; CMake presets do the work. Each target installs missing Debian packages first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps play test bench fuzz build package clean sounds web serve-web test-web balance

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

# Renders every effect and music loop (only what changed since the last run) and writes the loudness report.
sounds: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target sounds
	@echo "Loudness report: build/release/sounds/loudness.md"

# The balance report: the autoplay bot over campaign levels 1-50 (gear bought from earned coins) and nightmare
# levels 1-20, BALANCE_SEEDS processes per mode spread over JOBS cores, a lost level played again up to
# BALANCE_RETRIES more times; tables and charts in build/balance/.
# Debian's own python3, which is the one that has matplotlib.
BALANCE_SEEDS ?= 5
BALANCE_SKILL ?= careful
BALANCE_RETRIES ?= 2
PYTHON ?= /usr/bin/python3
balance: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target spearstand
	$(PYTHON) scripts/balance.py --game build/release/app/spearstand --out build/balance \
		--seeds $(BALANCE_SEEDS) --skill $(BALANCE_SKILL) --retries $(BALANCE_RETRIES) --jobs $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh build/release

# The fuzzers are a small CMake project of their own: they build with clang and libFuzzer. Each runs
# FUZZ_SECONDS (default 120) on its growing corpus in fuzz/corpus/; the content loaders' targets run JOBS at
# a time and end with a table of inputs run and findings. `make fuzz FUZZ_SECONDS=600` runs each for ten minutes.
FUZZ_SECONDS ?= 120
FUZZ_RUN = -max_total_time=$(FUZZ_SECONDS) -timeout=5 -artifact_prefix=fuzz/
fuzz:
	@bash scripts/install-deps.sh --fuzz
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)
	mkdir -p fuzz/corpus/save_file fuzz/corpus/preferences fuzz/corpus/data_start
	./build/fuzz/save_file_fuzzer $(FUZZ_RUN) -dict=fuzz/save_file.dict fuzz/corpus/save_file fuzz/seeds/save_file
	./build/fuzz/preferences_fuzzer $(FUZZ_RUN) fuzz/corpus/preferences fuzz/seeds/preferences
	./build/fuzz/data_start_fuzzer $(FUZZ_RUN) -dict=fuzz/save_file.dict fuzz/corpus/data_start fuzz/seeds/data_start
	bash scripts/run-content-fuzzers.sh $(FUZZ_SECONDS) $(JOBS)

# The game as a web page in build/web/ (spearstand.html, .js, .wasm and the .data file with the content, the
# rendered sounds and the fonts), built with Debian's Emscripten. Its libraries are built once from their Debian
# sources into build/web-deps/; the desktop build renders the sounds the page brings.
web: deps
	@bash scripts/install-deps.sh --web
	JOBS=$(JOBS) bash scripts/build-web-deps.sh
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target sounds
	cmake --preset web
	cmake --build --preset web -j $(JOBS)
	@echo "The page: build/web/spearstand.html (make serve-web shows it)"

WEB_PORT ?= 8080
serve-web: web
	/usr/bin/python3 scripts/serve_web.py build/web $(WEB_PORT)

# Headless Chromium plays the page: menu, a battle started and a throw made by touch, the save read back out of
# the browser's storage and decrypted with the openssl command line. Screenshots go to build/web-test/.
test-web: web
	/usr/bin/python3 tests/app/web/browser_test.py --page build/web --out build/web-test \
	  --key "$$(sed -n 's/^SPEARSTAND_SAVE_KEY:STRING=//p' build/web-cmake/CMakeCache.txt)"

clean:
	rm -rf build

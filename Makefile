# Set-up, build, install and test of the game collection on Debian.
BUILD_DIR := build
DIST_DIR := $(BUILD_DIR)/dist
BUILD_TYPE ?= RelWithDebInfo
# Every packaged file is dated at the last commit, so that two builds of it give the same
# bytes; CPack and the Windows packaging read it from the environment.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || \
                       dpkg-parsechangelog -l packaging/debian/changelog -STimestamp)
export SOURCE_DATE_EPOCH
# The program that `make run` starts from the game folder.
RUN_PROGRAM := launcher

# Build tools and libraries, doctest for the tests, Xvfb, openbox, xdotool and the X
# utilities (xprop, xwininfo) for the tests in a real X server under a real window manager,
# weston and Qt's Wayland plug-in for the test of which display a program takes in a Wayland
# session,
# the metric-compatible Tahoma that stands in for the Windows fonts the windows ask for, and
# what makes and checks the Debian package (dpkg-shlibdeps, file, lintian, desktop-file-validate,
# appstreamcli).
PACKAGES := cmake ninja-build g++ make qt6-base-dev qt6-base-private-dev libgl-dev libjpeg62-turbo-dev doctest-dev \
            xvfb openbox xdotool x11-utils weston qt6-wayland fonts-wine fonts-dejavu-core \
            dpkg-dev file lintian desktop-file-utils appstream

# The sanitizer pass: every test again, built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; any report fails it.
SANITIZE_DIR := build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
export ASAN_OPTIONS := detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS := suppressions=$(CURDIR)/cmake/lsan-suppressions.txt:print_suppressions=0

# Short libFuzzer runs over the seed corpus in the repository, built with clang. A fixed
# seed and count of runs make every run try the same inputs; the time is only a cap.
FUZZ_DIR := build-fuzz
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_RUNS ?= 200000
FUZZ_SECONDS ?= 60
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
FUZZ_CORPUS := platform/fuzz/corpus
# A picture may rightly take the decoder's whole 256 MB, and AddressSanitizer keeps up to
# 256 MB more of freed memory in quarantine, so a process limit of 512 MB was reached by
# pictures that decode as they should.
FUZZ_RSS_LIMIT_MB := 1024

# The benchmark: start-up time, instructions to the first showing (callgrind) and memory
# against a bare Qt window, the huge picture against the small one, and the time of a slide.
# Prints a table and writes it to BENCH_RESULTS, the callgrind dumps beside it; the Windows
# programs the same under Wine, times and memory only, against a bare Win32 window, to
# WINDOWS_BENCH_RESULTS.
BENCH_PACKAGES := libxcb1-dev pkg-config valgrind
BENCH_RESULTS := $(BUILD_DIR)/bench/results.md
WINDOWS_BENCH_RESULTS := $(BUILD_DIR)/bench/results-windows.md
# The browser rows: each page of build-web/dist against the browser's bare window (the
# floor, bench/web/floor.cpp: no layer, no file system) and against a page written by hand,
# what a page downloads before its form is drawn, a slide, in headless Chromium (bench/web);
# to WEB_BENCH_RESULTS.
WEB_BENCH_RESULTS := $(BUILD_DIR)/bench/results-web.md

# The Windows build: cross-built with mingw-w64 into WINDOWS_DIR, its tests run under Wine on
# a private Xvfb display. libjpeg-turbo comes from Debian's own source package, fetched with
# an apt set-up of the build tree's own (cmake/apt-source), so the machine's stays untouched.
# With WINDOWS_SIGNING_CERTIFICATE and WINDOWS_SIGNING_KEY in the environment (and optionally
# WINDOWS_SIGNING_TIMESTAMP), packaging/windows/pack signs the programs and the installer.
WINDOWS_DIR := build-windows
WINDOWS_DIST := $(WINDOWS_DIR)/dist
WINDOWS_ZIP := $(WINDOWS_DIR)/game-collection-windows.zip
WINDOWS_PACKAGES := cmake ninja-build g++ make dpkg-dev doctest-dev \
                    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
                    wine wine64 fonts-wine xvfb xdotool zip wixl msitools locales \
                    osslsigncode openssl unzip
JPEG_SOURCE_DIR := $(WINDOWS_DIR)/sources/libjpeg-turbo
# Tests that CTest runs at once. Each has a display of its own, and under Wine a Wine prefix
# of its own too (cmake/wine-run).
TEST_JOBS ?= $(shell nproc)
# The second build trees of `make reproducible`.
AGAIN_DIR := build-again
WINDOWS_AGAIN_DIR := build-windows-again

# The browser build: WebAssembly with Debian's emscripten into WEB_DIR, its game folder in
# WEB_DIST as a static site. libjpeg-turbo comes from the same Debian source package as the
# Windows build's, fetched the same way; its form tests run in Debian's headless Chromium,
# driven through the DevTools protocol by Node.js. emscripten's optimizer needs Debian's
# acorn module, which Node.js finds only through NODE_PATH.
WEB_DIR := build-web
WEB_DIST := $(WEB_DIR)/dist
WEB_PACKAGES := cmake ninja-build make dpkg-dev doctest-dev emscripten nodejs chromium fonts-wine \
                python3-fonttools python3-brotli
WEB_JPEG_SOURCE_DIR := $(WEB_DIR)/sources/libjpeg-turbo
# The browser benchmark's floor (bench/web/floor.cpp), built with the flags of the yardstick.
WEB_FLOOR_DIR := $(WEB_DIR)/bench
WEB_FLOOR_FLAGS := -Os -fexceptions -sASYNCIFY -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
# Where `make run-web` serves the folder: one address, so that the browser keeps what it
# installed from it.
WEB_PORT ?= 8000
export NODE_PATH := /usr/share/nodejs

.PHONY: package bench bench-web all deps install-packages configure build install run test check sanitize fuzz clean \
        windows windows-deps windows-test reproducible web web-deps web-test run-web

all: install

deps:
	@$(MAKE) --no-print-directory install-packages REQUIRED="$(PACKAGES)"

install-packages:
	@missing=$$(for package in $(REQUIRED); do \
	    dpkg-query -W -f='$${Status}\n' $$package 2>/dev/null | grep -q '^install ok installed' \
	        || echo $$package; done); \
	if [ -n "$$missing" ]; then \
	    if [ "$$(id -u)" = 0 ]; then \
	        apt-get update -qq && \
	        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	    else \
	        echo "Missing packages. Run: sudo apt-get install $$(echo $$missing)"; exit 1; \
	    fi; \
	fi

# The build tree's path stays out of the debug information, and so out of the build ID that
# the stripped programs keep: two trees of one commit package the same bytes.
linux_tree = cmake -S . -B $(1) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$(CURDIR)/$(1)=." $(2)

configure: deps
	$(call linux_tree,$(BUILD_DIR))

build: configure
	cmake --build $(BUILD_DIR)

install: build
	cmake --install $(BUILD_DIR) --prefix $(DIST_DIR)

run: install
	cd $(DIST_DIR) && ./$(RUN_PROGRAM)

# The Linux game folder as a Debian package, in build/: `apt install ./game-collection_*.deb`.
package: install
	cd $(BUILD_DIR) && cpack

test: package windows web
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS)
	cd $(WINDOWS_DIR) && ctest --output-on-failure -j $(TEST_JOBS)
	cd $(WEB_DIR) && ctest --output-on-failure -j $(TEST_JOBS)
	@$(MAKE) --no-print-directory reproducible

# The Linux build and its tests alone, for the minute before a commit: no package, no other
# back end, and so none of the tests of what they build (labelled `package`).
check: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS) -LE '^package$$'

# A second build of the commit, of what ships only, in trees of its own beside the first
# (the libjpeg-turbo source is the one already fetched); what both ship must be the same.
reproducible: package windows
	$(call linux_tree,$(AGAIN_DIR),-DBUILD_TESTING=OFF)
	cmake --build $(AGAIN_DIR)
	cd $(AGAIN_DIR) && cpack
	$(call windows_tree,$(WINDOWS_AGAIN_DIR),-DBUILD_TESTING=OFF)
	packaging/check-reproducible $(BUILD_DIR) $(AGAIN_DIR) $(WINDOWS_DIR) $(WINDOWS_AGAIN_DIR)

windows-deps:
	@$(MAKE) --no-print-directory install-packages REQUIRED="$(WINDOWS_PACKAGES)"
	@if [ ! -f $(JPEG_SOURCE_DIR)/CMakeLists.txt ]; then \
	    cmake/apt-source $(WINDOWS_DIR)/apt $(WINDOWS_DIR)/sources libjpeg-turbo; \
	fi

# Configures and builds the Windows tree $(1) with the cmake options $(2), lays out its game
# folder in $(1)/dist and packs it: the zip and the installer, game-collection-<version>.msi.
define windows_tree
	cmake -S . -B $(1) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/mingw-w64.cmake \
	    -DLIBJPEG_TURBO_SOURCE_DIR=$(CURDIR)/$(JPEG_SOURCE_DIR) $(2)
	cmake --build $(1)
	rm -rf $(1)/dist $(1)/$(notdir $(WINDOWS_ZIP))
	cmake --install $(1) --prefix $(1)/dist
	packaging/windows/pack $(1)/dist $(1)/$(notdir $(WINDOWS_ZIP)) $(1)/packaging/windows/installer.env
endef

windows: windows-deps
	$(call windows_tree,$(WINDOWS_DIR))

windows-test: windows
	cd $(WINDOWS_DIR) && ctest --output-on-failure -j $(TEST_JOBS)

web-deps:
	@$(MAKE) --no-print-directory install-packages REQUIRED="$(WEB_PACKAGES)"
	@if [ ! -f $(WEB_JPEG_SOURCE_DIR)/CMakeLists.txt ]; then \
	    cmake/apt-source $(WEB_DIR)/apt $(WEB_DIR)/sources libjpeg-turbo; \
	fi

web: web-deps
	cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DPLATFORM_BACKEND=web \
	    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
	    -DLIBJPEG_TURBO_SOURCE_DIR=$(CURDIR)/$(WEB_JPEG_SOURCE_DIR) -DBUILD_TESTING=ON
	cmake --build $(WEB_DIR)
	rm -rf $(WEB_DIST)
	cmake --install $(WEB_DIR) --prefix $(WEB_DIST)

run-web: web
	node platform/web/site/serve.mjs $(WEB_DIST) $(RUN_PROGRAM).html $(WEB_PORT)

web-test: web
	cd $(WEB_DIR) && ctest --output-on-failure -j $(TEST_JOBS)

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPACKAGE_TESTS=OFF \
	    -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure

fuzz: deps
	@$(MAKE) --no-print-directory install-packages REQUIRED="$(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	    -DBUILD_FUZZERS=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_DIR) --target fuzz_number_text fuzz_picture
	for target in number_text picture; do \
	    mkdir -p $(FUZZ_DIR)/corpus/$$target && \
	    $(FUZZ_DIR)/platform/fuzz/fuzz_$$target -seed=1 -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	        -rss_limit_mb=$(FUZZ_RSS_LIMIT_MB) -malloc_limit_mb=256 -max_len=16384 -print_final_stats=1 \
	        -artifact_prefix=$(FUZZ_DIR)/ \
	        $(FUZZ_DIR)/corpus/$$target $(FUZZ_CORPUS)/$$target || exit 1; \
	done

bench: install windows
	@$(MAKE) --no-print-directory install-packages REQUIRED="$(BENCH_PACKAGES)"
	cmake -S . -B $(BUILD_DIR) -DBUILD_BENCHMARK=ON
	cmake --build $(BUILD_DIR) --target bench bench_wine bare_window
	cmake -S . -B $(WINDOWS_DIR) -DBUILD_BENCHMARK=ON
	cmake --build $(WINDOWS_DIR) --target bare_window_win32 bare_window_win32_label guess_window_win32
	rm -rf $(BUILD_DIR)/bench/small $(BUILD_DIR)/bench/huge
	mkdir -p $(BUILD_DIR)/bench/small $(BUILD_DIR)/bench/huge
	cp $(DIST_DIR)/Числа.jpg $(BUILD_DIR)/bench/small/
	$(BUILD_DIR)/guess/make_picture $(BUILD_DIR)/bench/huge/Числа.jpg 20000 20000
	$(BUILD_DIR)/bench/bench $(DIST_DIR) $(BUILD_DIR)/bench/small $(BUILD_DIR)/bench/huge $(BENCH_RESULTS)
	larger=$$(WINE_RUN_PARENT=$$$$ WINE_RUN_PIXELS_PER_INCH=144 \
	          cmake/wine-run $(WINDOWS_DIR)/wine-sessions --environment) && \
	eval "$$larger" && larger_display=$$DISPLAY && larger_prefix=$$WINEPREFIX && \
	session=$$(WINE_RUN_PARENT=$$$$ cmake/wine-run $(WINDOWS_DIR)/wine-sessions --environment) && \
	eval "$$session" && export DISPLAY WINEPREFIX WINEDEBUG WINEDLLOVERRIDES && \
	$(BUILD_DIR)/bench/bench_wine $(WINDOWS_DIST) $(WINDOWS_DIR)/bench/bare_window_win32.exe \
	    $(WINDOWS_DIR)/bench/bare_window_win32_label.exe $(WINDOWS_DIR)/bench/guess_window_win32.exe \
	    $(BUILD_DIR)/bench/small $(BUILD_DIR)/bench/huge "$$larger_display" "$$larger_prefix" \
	    $(WINDOWS_BENCH_RESULTS)
	@$(MAKE) --no-print-directory bench-web

bench-web: web
	mkdir -p $(WEB_FLOOR_DIR)
	em++ $(WEB_FLOOR_FLAGS) bench/web/floor.cpp -o $(WEB_FLOOR_DIR)/floor.js
	node --experimental-websocket bench/web/bench.mjs $(WEB_DIST) $(WEB_FLOOR_DIR) $(WEB_BENCH_RESULTS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR) $(AGAIN_DIR) $(WINDOWS_AGAIN_DIR) \
	    $(WEB_DIR)

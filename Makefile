# Set-up, build, install and test of the game collection on Debian.
BUILD_DIR := build
DIST_DIR := $(BUILD_DIR)/dist
BUILD_TYPE ?= RelWithDebInfo
# The program that `make run` starts from the game folder.
RUN_PROGRAM := launcher

# Build tools and libraries, Xvfb and xdotool for the tests in a real X server, and one
# font family that stands in for the Windows fonts the windows ask for.
PACKAGES := cmake ninja-build g++ make qt6-base-dev libgl-dev libjpeg62-turbo-dev \
            xvfb xauth xdotool x11-utils fonts-dejavu-core

.PHONY: all deps configure build install run test clean

all: install

deps:
	@missing=$$(for package in $(PACKAGES); do \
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

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR)

install: build
	cmake --install $(BUILD_DIR) --prefix $(DIST_DIR)

run: install
	cd $(DIST_DIR) && ./$(RUN_PROGRAM)

test: install
	cd $(BUILD_DIR) && ctest --output-on-failure

clean:
	rm -rf $(BUILD_DIR)

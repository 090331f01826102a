# make run: install what is missing, build, start Quillora on the shipped data.
# make test: install what is missing, build, run every test.
# make package: the Debian package and the source .tar.gz, in the build folder.
PRESET ?= release
BUILD_DIR ?= build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test cli bench package clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt:
	cmake --preset $(PRESET) -B $(BUILD_DIR) -G Ninja

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd data && $(abspath $(BUILD_DIR))/src/gui/quillora

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

package: build
	cmake --build $(BUILD_DIR) --target package package_source

bench: build
	cd data && $(abspath $(BUILD_DIR))/bench/quillora-bench
	$(BUILD_DIR)/bench/quillora-bench-history
	$(BUILD_DIR)/bench/quillora-bench-progress
	$(BUILD_DIR)/bench/quillora-bench-interactions
	@# Needs a sound server; without one it says so and measures nothing.
	cd data && $(abspath $(BUILD_DIR))/bench/quillora-bench-speech

clean:
	rm -rf build

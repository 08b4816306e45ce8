# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test build deps configure clean

run: build
	@sh scripts/run.sh $(BUILD_DIR)/kilotrak

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2 $(CTEST_ARGS)

build: configure
	cmake --build $(BUILD_DIR)

configure: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

deps:
	@sh scripts/install-deps.sh

clean:
	rm -rf $(BUILD_DIR)

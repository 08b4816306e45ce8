# The two commands: `make run` and `make test`. Both install what is missing first.
# `make install` puts the program under PREFIX (inside DESTDIR when given); `make uninstall`
# removes what the last install listed in its manifest.
BUILD_DIR ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local

.PHONY: run test build deps configure clean install uninstall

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

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	@sh scripts/uninstall.sh $(BUILD_DIR)/install_manifest.txt

clean:
	rm -rf $(BUILD_DIR)

# The two commands: `make run` and `make test`. Both install what is missing first.
# `make install` puts the program under PREFIX (inside DESTDIR when given) and records every
# file it laid out, DESTDIR included; `make uninstall` removes the recorded files.
BUILD_DIR ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local
INSTALL_RECORD ?= $(BUILD_DIR)/installed_files.txt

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
	sed 's|^|$(DESTDIR)|' $(BUILD_DIR)/install_manifest.txt > "$(INSTALL_RECORD)"

uninstall:
	@sh scripts/uninstall.sh "$(INSTALL_RECORD)"

clean:
	rm -rf $(BUILD_DIR)

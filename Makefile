# Two commands: `make run` and `make test` (see README.md).
BUILD_DIR ?= build
TEST_DIR ?= build-test
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local
PACKAGE_DIR ?= build-package

.PHONY: run test deps build build-test install uninstall package format bench clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANETALLY_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/lanetally

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLANETALLY_SANITIZE=ON -DLANETALLY_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The programs, the desktop entry, the icon and the AppStream metainfo under
# PREFIX (default ~/.local: the desktop menu of this user). `make uninstall`
# removes what the last install put there (listed in the build's manifest).
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

uninstall:
	xargs -d '\n' rm -f -- < $(BUILD_DIR)/install_manifest.txt

# The Debian package of a release build, checked by lintian:
# $(PACKAGE_DIR)/package/lanetally_VERSION_ARCH.deb (scripts/build-package.sh).
package: deps
	JOBS=$(JOBS) bash scripts/build-package.sh $(PACKAGE_DIR)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANETALLY_BENCH=ON -DLANETALLY_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/lanetally-bench

format:
	find src tests -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) build-bench $(PACKAGE_DIR)

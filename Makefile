# The two set-up commands: `make run` and `make test`. Both install what is
# missing first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test deps build build-test bench clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVENTA_TESTS=OFF >/dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# In a window where there is a display; otherwise recorded to a GIF.
run: build
	@cd $(RELEASE_DIR)/run && \
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./korventa; \
	else ./korventa --record korventa.gif && echo "Запись демонстрации: $(CURDIR)/$(RELEASE_DIR)/run/korventa.gif"; fi

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKORVENTA_SANITIZE=ON -DKORVENTA_WERROR=ON >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/bench -j $(JOBS) --target korventa_bench
	build/bench/tests/korventa_bench

clean:
	rm -rf build

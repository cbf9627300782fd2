BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps build build-tests run test install clean

deps:
	./scripts/install-deps.sh

# The programs only; the test programs are built by `make test`.
build: deps
	cmake -S . -B $(BUILD) -G Ninja -DTESSARY_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

build-tests: deps
	cmake -S . -B $(BUILD) -G Ninja -DTESSARY_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/tessary

test: build-tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# `make install PREFIX=$$HOME/.local`; the default prefix usually needs root.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)

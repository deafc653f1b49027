#!/usr/bin/env bash
# Usage: tools/web.sh build | serve [--port N] | test | figures
# The game in a browser, built by Debian's emscripten into build-web/ (incrementally; the page is build-web/site/):
#   build    installs what the build needs, then builds;
#   serve    builds, then serves the page on 127.0.0.1 (port 8080 unless --port says otherwise);
#   test     builds, then runs the browser test in headless Chromium (tests/web/);
#   figures  builds both builds, then measures download sizes, time to first frame and frame times.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-web
jobs=${NORIX_JOBS:-$(nproc 2>/dev/null || echo 2)}
# em++'s JavaScript optimiser finds Debian's acorn through this.
export NODE_PATH=/usr/share/nodejs

# pugixml has no header-only form and Debian ships it for the host only: its source package is unpacked into
# build-web/deps and `pugixml` names the tree. The source lists are those of the repositories apt already uses,
# kept in build-web/ so the system's apt is left as it is.
fetch_pugixml() {
    local deps=$dir/deps
    mkdir -p "$deps"
    pugixml=$(find "$PWD/$deps" -maxdepth 3 -path '*/src/pugixml.cpp' -printf '%h\n' | head -1)
    if [[ -z "$pugixml" ]]; then
        local apt=$PWD/$deps/apt
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
        : >"$apt/sources.list"
        if [[ -f /etc/apt/sources.list ]]; then
            sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
        fi
        local file
        for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
            [[ -f "$file" ]] || continue
            sed -e 's/^Types:.*/Types: deb-src/' -e 's/^deb \(.*\)/deb-src \1/' "$file" \
                >"$apt/sources.list.d/$(basename "$file")"
        done
        local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
            -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1")
        [[ $(id -u) -eq 0 ]] && options+=(-o "APT::Sandbox::User=root")
        echo "Fetching pugixml's Debian source package"
        apt-get "${options[@]}" -qq update
        (cd "$deps" && apt-get "${options[@]}" -qq source --download-only pugixml >/dev/null)
        tar -xzf "$deps"/pugixml_*.orig.tar.gz -C "$deps"
        pugixml=$(find "$PWD/$deps" -maxdepth 3 -path '*/src/pugixml.cpp' -printf '%h\n' | head -1)
    fi
    pugixml=$(dirname "$pugixml")
}

build() {
    tools/deps.sh cmake ninja-build ccache emscripten fonts-dejavu-core fonttools libglm-dev nlohmann-json3-dev \
        libutfcpp-dev libstb-dev
    if [[ ! -f "$dir/build.ninja" ]]; then
        local pugixml
        fetch_pugixml
        emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
            -DNORIX_TESTS=OFF -DNORIX_BENCH=OFF -DNORIX_WEB_PUGIXML_SOURCE="$pugixml" >/dev/null
    fi
    cmake --build "$dir" -j "$jobs" --target tractor tractor_page
}

# Node and npm come with Debian's nodejs and npm packages unless the machine has them already.
node_packages() {
    local wanted=(chromium)
    command -v node >/dev/null || wanted+=(nodejs)
    command -v npm >/dev/null || wanted+=(npm)
    tools/deps.sh "${wanted[@]}"
    # The browser is Debian's; playwright-core never downloads one.
    if [[ ! -f tests/web/node_modules/.package-lock.json ]] ||
        [[ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]]; then
        (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
}

case "${1:-}" in
    build)
        build
        ;;
    serve)
        shift
        build
        exec node web/serve.mjs "$dir/site" "$@"
        ;;
    test)
        build
        node_packages
        exec node --test --test-concurrency=1 tests/web/
        ;;
    figures)
        build
        node_packages
        tools/deps.sh
        tools/build.sh build >/dev/null
        exec node bench/web/figures.mjs
        ;;
    *)
        sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
        exit 2
        ;;
esac

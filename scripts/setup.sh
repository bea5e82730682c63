#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program needs.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config python3
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils libxtst6
  # profiling the benchmarks (perf record -g)
  linux-perf
  # ICU serves the text tests as an oracle of Unicode properties, line breaks and bidi levels
  libicu-dev
  # fuzzing (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # drawing, text and fonts
  libcairo2-dev libharfbuzz-dev libfreetype-dev libfontconfig-dev fonts-inter
  # test fonts: Latin, emoji, CJK, Arabic, Hebrew and a variable font
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-color-emoji fonts-wqy-microhei fonts-kacst-one fonts-sil-ezra fonts-inter-variable
  # the Unicode Character Database the text engine's property tables are generated from
  unicode-data
  # image codecs
  libpng-dev libjpeg62-turbo-dev libwebp-dev libgif-dev libtiff-dev zlib1g-dev
  # windows, input, audio, animation
  libsdl2-dev libopenal-dev librlottie-dev
  # data formats, storage, network
  rapidjson-dev libpugixml-dev libsqlite3-dev libprotobuf-dev protobuf-compiler
  libssl-dev libcurl4-openssl-dev
  libsecret-1-dev gnome-keyring dbus-daemon dbus-bin
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

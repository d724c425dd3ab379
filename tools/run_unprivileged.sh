#!/bin/sh
# Runs a test binary as an unprivileged user when started as root, since root ignores file permissions.
# The binary is copied where that user can reach it: the checkout may sit in a folder only root can enter.
bin=$1
shift
if [ "$(id -u)" != 0 ]; then exec "$bin" "$@"; fi
dir=$(mktemp -d)
cp "$bin" "$dir/test" && chmod 755 "$dir" "$dir/test" || exit 1
cd "$dir" && setpriv --reuid=nobody --regid=nogroup --clear-groups "$dir/test" "$@"
rc=$?
cd / && rm -rf "$dir"
exit $rc

#!/usr/bin/env bash
# Removes what `make install` installed, as listed in the build's install manifest(s), and the folders of the
# game's own that are left empty. Shared folders (bin, share/icons/hicolor/...) stay.
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 MANIFEST..." >&2; exit 2; }
for manifest in "$@"; do
    if [[ ! -f "$manifest" ]]; then
        echo "nothing to uninstall: $manifest is missing (make install writes it)" >&2
        exit 1
    fi
done
removed=0
dirs=()
while IFS= read -r file || [[ -n "$file" ]]; do
    [[ -z "$file" ]] && continue
    if [[ -e "$file" || -L "$file" ]]; then
        rm -f -- "$file"
        removed=$((removed + 1))
    fi
    case "$file" in */share/chalkline/*) dirs+=("$(dirname -- "$file")") ;; esac
done < <(cat -- "$@")
# deepest first, and up to share/chalkline itself
if [[ ${#dirs[@]} -gt 0 ]]; then
    while IFS= read -r dir; do
        while [[ "$dir" == */share/chalkline* ]]; do
            rmdir -- "$dir" 2>/dev/null || break
            dir="$(dirname -- "$dir")"
        done
    done < <(printf '%s\n' "${dirs[@]}" | sort -u -r)
fi
echo "removed $removed installed files"
if command -v update-desktop-database >/dev/null 2>&1; then update-desktop-database -q 2>/dev/null || true; fi

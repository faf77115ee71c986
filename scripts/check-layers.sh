#!/usr/bin/env bash
# Checks every #include "..." between the project's folders against two rules and lists each breach.
#
# Layers: a subsystem folder includes itself, platform/ and the subsystems it needs by the order of
# building, with what those need in turn (the table below); platform/ includes only itself; exe/
# includes anything. tests/<subsystem>/ and fuzz/<subsystem>/ include what their subsystem may include,
# the test helpers of those subsystems (tests/<them>/, tests/support/) and tools/. bench/ includes
# subsystems, tools/ and the tests' helpers; tools/ and tests/support/ include subsystems and tools/,
# never tests or fuzz targets.
#
# Links: a file of a library's folder includes a folder that holds a library only when its library
# links that one, directly or through the libraries it links. Which folder holds which library, and the
# files that belong to programs instead, come from the build folder's library-map.txt
# (cmake/LibraryMap.cmake), so the build folder must be configured.
#
#   scripts/check-layers.sh [BUILD_DIR]    default build/test
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$root/build/test}"
library_map="$build_dir/library-map.txt"
if [ ! -f "$library_map" ]; then
  echo "check-layers: $library_map is missing; configure $build_dir first (scripts/configure.sh)" >&2
  exit 2
fi

# The order of building: each subsystem folder and the subsystems it needs.
needs="
foundation
data                 foundation
render               foundation data
input                foundation data render
app                  foundation data render input
scene                foundation data render input app
modelfile            foundation data
animation            modelfile
stategraph           modelfile animation
models               render modelfile animation stategraph
audio                foundation data
ui                   foundation data render input app audio
world                scene models audio
editor               render input scene
minigames/framework  foundation data render input app scene modelfile animation stategraph models audio ui world editor
gameflow             ui world editor minigames/framework
minigames/action     minigames/framework
minigames/quiz       minigames/framework
"

cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard >"$build_dir/project-files.txt"
else
  find . -path ./build -prune -o -type f -print | sed 's|^\./||' >"$build_dir/project-files.txt"
fi
grep -E '\.(h|hpp|inl|ipp|c|cc|cpp)$' "$build_dir/project-files.txt" |
  { xargs -d '\n' grep -sHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true; } |
  awk -v needs="$needs" '
# Folder of a path: its subsystem ("render"), "platform", "exe", "bench", "tools", "tests/support",
# "tests/<subsystem>", "fuzz/<subsystem>", or "" for a path outside these.
function folder_of(path,    best, name, kind, inner) {
  best = ""
  for (name in subsystem)
    if (index(path, name "/") == 1 && length(name) > length(best)) best = name
  if (best != "") return best
  if (path ~ /^(platform|exe|bench|tools)\//) { sub(/\/.*/, "", path); return path }
  if (path ~ /^tests\/support\//) return "tests/support"
  if (path ~ /^(tests|fuzz)\//) {
    kind = substr(path, 1, index(path, "/") - 1)
    inner = folder_of(substr(path, length(kind) + 2))
    return (inner in subsystem || inner == "platform") ? kind "/" inner : ""
  }
  return ""
}
# True when a subsystem (or platform) may include the other one.
function subsystem_may(from, to) {
  if (to == "platform" || to == from) return 1
  if (from == "platform") return 0
  return (from SUBSEP to) in closure
}
function may_include(from, to,    kind, subject, target) {
  if (from == to || from == "exe") return 1
  if (from == "platform" || from in subsystem) return (to == "platform" || to in subsystem) && subsystem_may(from, to)
  if (from ~ /^(tests|fuzz)\// && from != "tests/support") {
    subject = substr(from, index(from, "/") + 1)
    if (to == "tests/support" || to == "tools") return 1
    target = to
    if (target ~ /^tests\//) target = substr(target, 7)
    else if (!(target == "platform" || target in subsystem)) return 0
    return subsystem_may(subject, target)
  }
  # bench also measures with the test fixtures; tools and tests/support use subsystems and tools only
  if (from == "bench" && to ~ /^tests\//) return 1
  return to == "platform" || to == "tools" || to in subsystem
}
function allowed_list(from,    list, i) {
  list = "platform"
  for (i = 1; i <= subsystem_count; ++i)
    if (subsystem_may(from, ordered[i]) && ordered[i] != from) list = list ", " ordered[i]
  return list
}
# The library a file belongs to ("" for program sources and files outside library folders).
function library_of(path,    best, folder) {
  if (path in program) return ""
  best = ""
  for (folder in library_in)
    if (index(path, folder "/") == 1 && length(folder) > length(best)) best = folder
  return best == "" ? "" : library_in[best]
}
function links(from, to,    queue, seen, head, tail, current, count, i, parts) {
  if (from == to) return 1
  head = tail = 0
  queue[tail++] = from
  seen[from] = 1
  while (head < tail) {
    current = queue[head++]
    count = split(linked[current], parts, " ")
    for (i = 1; i <= count; ++i) {
      if (parts[i] == to) return 1
      if (!(parts[i] in seen)) { seen[parts[i]] = 1; queue[tail++] = parts[i] }
    }
  }
  return 0
}
BEGIN {
  count = split(needs, rows, "\n")
  for (i = 1; i <= count; ++i) {
    n = split(rows[i], words, " ")
    if (n == 0) continue
    subsystem[words[1]] = 1
    ordered[++subsystem_count] = words[1]
    direct[words[1]] = ""
    for (j = 2; j <= n; ++j) direct[words[1]] = direct[words[1]] " " words[j]
  }
  # What each subsystem may include: what it needs, and what those need in turn.
  for (name in subsystem) {
    todo = direct[name]
    while (todo != "") {
      split(todo, words, " ")
      todo = ""
      for (w in words) {
        if ((name SUBSEP words[w]) in closure) continue
        closure[name, words[w]] = 1
        todo = todo " " direct[words[w]]
      }
    }
  }
}
FILENAME == ARGV[1] {
  if ($1 == "program") program[$2] = 1
  if ($1 == "library") {
    library_in[$3] = $2
    is_library[$2] = 1
    linked[$2] = ""
    for (i = 4; i <= NF; ++i) linked[$2] = linked[$2] " " $i
  }
  next
}
FILENAME == ARGV[2] { project_file[$0] = 1; next }
{
  # file:line:#include "path"
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  included = rest; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
  if (!(included in project_file)) {
    # An include relative to the including file.
    relative = file; sub(/[^\/]*$/, "", relative); relative = relative included
    while (relative ~ /[^\/]+\/\.\.\//) sub(/[^\/]+\/\.\.\//, "", relative)
    if (!(relative in project_file)) next
    included = relative
  }
  from = folder_of(file)
  to = folder_of(included)
  if (from == "" || to == "") next
  where = file ":" line ": "
  if (!may_include(from, to)) {
    if (from in subsystem)
      reason = from " may include only " allowed_list(from) " (the order of building)"
    else
      reason = from " may not include " to
    print where "includes " included ": " reason
    ++breaches
  }
  including_library = library_of(file)
  included_library = library_of(included)
  if (including_library != "" && included_library != "" && !links(including_library, included_library)) {
    print where "includes " included ", but library " including_library " does not link " included_library
    ++breaches
  }
}
END {
  if (breaches) { print breaches " include(s) break the layering (scripts/check-layers.sh)"; exit 1 }
}' "$library_map" "$build_dir/project-files.txt" -

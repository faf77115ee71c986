# Checks every #include "..." between the project's folders against the layering and lists each breach.
#
# One source of rules: the link graph CMake writes into the build folder's library-map.txt
# (cmake/LibraryMap.cmake): which folder holds which library, what each library links, and which files
# belong to programs. A subsystem is a folder that holds a library outside tools/, tests/, fuzz/, bench/
# and exe/; a new library is covered as soon as its CMakeLists.txt links what it needs.
#
# - A file of a library's folder includes its own folder, platform/ and the folders of the libraries its
#   library links, directly or through those (so platform/, which links nothing of the engine, includes
#   only itself). exe/ includes anything.
# - tests/<subsystem>/ and fuzz/<subsystem>/ include what their subsystem may include, the test helpers
#   of those subsystems (tests/<them>/, tests/support/) and tools/.
# - bench/ includes subsystems, tools/, the tests' helpers and the program's session (exe/); tools/
#   includes subsystems, tools/ and the program's session (a tool that plays the program in its own
#   process); tests/support/ includes subsystems and tools/; neither includes tests or fuzz targets.
# - The games (minigames/action/, minigames/quiz/) include nothing of platform/: they take the random
#   sequence (platform/crt/) and the screen layout (render/screen/) through the minigame framework's
#   headers, and the platform's types through the engine headers whose operations use them.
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

cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard >"$build_dir/project-files.txt"
else
  find . -path ./build -prune -o -type f -print | sed 's|^\./||' >"$build_dir/project-files.txt"
fi
grep -E '\.(h|hpp|inl|ipp|c|cc|cpp)$' "$build_dir/project-files.txt" |
  { xargs -d '\n' grep -sHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true; } |
  awk '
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
  # bench also measures with the test fixtures and runs frames of the program itself, tools may play the
  # program itself; tools and tests/support use subsystems and tools otherwise
  if (from == "bench" && (to ~ /^tests\// || to == "exe")) return 1
  if (from == "tools" && to == "exe") return 1
  return to == "platform" || to == "tools" || to in subsystem
}
function allowed_list(from,    list, i) {
  list = "platform"
  for (i = 1; i <= subsystem_count; ++i)
    if (subsystem_may(from, ordered[i]) && ordered[i] != from && ordered[i] != "platform") list = list ", " ordered[i]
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
FILENAME == ARGV[1] {
  if ($1 == "program") program[$2] = 1
  if ($1 == "library") {
    library_in[$3] = $2
    folder_of_library[$2] = $3
    linked[$2] = ""
    for (i = 4; i <= NF; ++i) linked[$2] = linked[$2] " " $i
    if ($3 !~ /^(tools|tests|fuzz|bench|exe)(\/|$)/ && !($3 in subsystem)) {
      subsystem[$3] = 1
      ordered[++subsystem_count] = $3
    }
  }
  next
}
# The subsystems each subsystem may include: the folders of the libraries that the libraries of its folder
# link, directly or through those.
function derive_layers(    name, parts, count, i, from, to, todo, words, w) {
  for (name in linked) {
    from = folder_of_library[name]
    count = split(linked[name], parts, " ")
    for (i = 1; i <= count; ++i)
      if (parts[i] in folder_of_library && (to = folder_of_library[parts[i]]) != from && to in subsystem)
        direct[from] = direct[from] " " to
  }
  for (from in subsystem) {
    todo = direct[from]
    while (todo != "") {
      split(todo, words, " ")
      todo = ""
      for (w in words) {
        if ((from SUBSEP words[w]) in closure) continue
        closure[from, words[w]] = 1
        todo = todo " " direct[words[w]]
      }
    }
  }
  derived = 1
}
FILENAME == ARGV[2] { if (!derived) derive_layers(); project_file[$0] = 1; next }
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
      reason = from " may include only " allowed_list(from) " (what its library links)"
    else
      reason = from " may not include " to
    print where "includes " included ": " reason
    ++breaches
  }
  if (file ~ /^minigames\/(action|quiz)\// && included ~ /^(platform|render\/screen)\//) {
    if (included ~ /^(platform\/crt|render\/screen)\//)
      print where "includes " included ": games take it through minigames/framework/minigame/ (MiniGameRandom.h, MiniGameScreen.h)"
    else
      print where "includes " included ": games take the types of platform/ through the engine headers that use them"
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

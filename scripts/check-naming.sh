#!/usr/bin/env bash
# The naming rule (README.md, "Development: naming"), checked by clang-tidy's
# readability-identifier-naming as configured in .clang-tidy, and the floor
# namespaces (everything a file of src/FLOOR declares is inside `namespace
# FLOOR`). Opt-in: the build never runs it; CI runs it after `make test`.
#
#   scripts/check-naming.sh                  the done floors' files (below)
#   scripts/check-naming.sh --since REF      ... and the files changed since REF
#   scripts/check-naming.sh --all            every file of src/
#   scripts/check-naming.sh --report ...     findings counted per floor
#   scripts/check-naming.sh --fix FLOOR...   renames what those floors declare,
#                                            and every use of it anywhere
#   ... --fix FLOOR... --commit              one commit per floor, lowest first
#
# Options: --build DIR (a configured build with compile_commands.json; default
# build-test), -j N (default 2), --verbose (every finding with --report),
# --no-generate (with --fix: the build's generated sources are up to date).
# A check exits 1 on a finding in a checked file. --fix rewrites the tree
# (declarations in the floors given, their uses in src/, tests/ and bench/),
# formats the files it touched and lists what it could not rename; build and
# test before committing. It needs a build whose generated sources exist (it
# runs the build's code generators first).
set -euo pipefail
cd "$(dirname "$0")/.."

# Floors whose every file follows the rule; a finding in them fails the check.
DONE_FLOORS="base ui sheet results exchange records graphs print app cli"

# Debian's Python, which has the packages scripts/install-deps.sh installs.
python=python3
if [ -x /usr/bin/python3 ]; then python=/usr/bin/python3; fi
exec "$python" - "$DONE_FLOORS" "$@" <<'PYTHON'
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

import yaml

FLOORS = ["base", "ui", "sheet", "results", "exchange", "records", "graphs", "print", "app", "cli"]
ROOT = os.getcwd()
CHECK = "readability-identifier-naming"


def usage(message):
    sys.stderr.write(f"check-naming: {message}\n")
    sys.exit(2)


done = sys.argv[1].split()
args = sys.argv[2:]
build = "build-test"
jobs = 2
since = None
report = False
verbose = False
check_all = False
commit = False
generate = True
fix_floors = None
i = 0
while i < len(args):
    a = args[i]
    if a == "--build" and i + 1 < len(args):
        build = args[i + 1]
        i += 1
    elif a == "-j" and i + 1 < len(args):
        jobs = int(args[i + 1])
        i += 1
    elif a == "--since" and i + 1 < len(args):
        since = args[i + 1]
        i += 1
    elif a == "--report":
        report = True
    elif a == "--verbose":
        verbose = True
    elif a == "--no-generate":
        generate = False
    elif a == "--commit":
        commit = True
    elif a == "--all":
        check_all = True
    elif a == "--fix":
        fix_floors = []
        while i + 1 < len(args) and not args[i + 1].startswith("-"):
            fix_floors.append(args[i + 1])
            i += 1
        if not fix_floors:
            usage("--fix needs at least one floor")
    else:
        usage(f"unknown argument {a!r}")
    i += 1
for f in fix_floors or []:
    if f not in FLOORS:
        usage(f"no floor {f!r} (floors: {' '.join(FLOORS)})")

build = os.path.abspath(build)
database_path = os.path.join(build, "compile_commands.json")
if not os.path.exists(database_path):
    usage(f"{database_path} is missing: configure the build first")


def rel(path):
    return os.path.relpath(os.path.realpath(path), ROOT)


def floor_of(path):
    """The floor a file of the tree belongs to, or None outside src/."""
    parts = rel(path).split(os.sep)
    if parts[0] != "src" or len(parts) < 2:
        return None
    if parts[1] in FLOORS:
        return parts[1]
    if parts[1] == "main.cpp":
        return "app"
    return None


def in_tree(path):
    r = rel(path)
    return not r.startswith("..") and not r.startswith("build")


# Translation units: the build's, less generated code in the build folder.
with open(database_path) as f:
    database = json.load(f)
units = {}
for entry in database:
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(build + os.sep) or not in_tree(path):
        continue
    units[rel(path)] = entry


def include_graph():
    """Quoted includes of every file of src/, tests/ and bench/, resolved as
    the build does (beside the file, then from src/ and tests/support)."""
    graph = {}
    pattern = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    for top in ("src", "tests", "bench"):
        for folder, _, names in os.walk(top):
            for name in names:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                found = []
                for inc in pattern.findall(text):
                    for base in (folder, "src", "tests/support"):
                        candidate = os.path.normpath(os.path.join(base, inc))
                        if os.path.isfile(candidate):
                            found.append(candidate)
                            break
                graph[os.path.normpath(path)] = found
    return graph


def closure(graph, path):
    seen = set()
    stack = [path]
    while stack:
        p = stack.pop()
        if p in seen:
            continue
        seen.add(p)
        stack.extend(graph.get(p, []))
    return seen


def run_tidy(path, entry, export):
    command = ["nice", "clang-tidy", "-p", build, f"--checks=-*,{CHECK}",
               "--header-filter=.*", "--quiet"]
    if export:
        command.append(f"--export-fixes={export}")
    if entry is not None:
        command.append(os.path.join(ROOT, path))
        with tempfile.TemporaryDirectory() as own:
            # A file outside the build (bench/, tests/fuzz/) is read with the
            # flags of a test that sees every floor.
            with open(os.path.join(own, "compile_commands.json"), "w") as db:
                json.dump([dict(entry, file=os.path.join(ROOT, path),
                                command=entry["command"].replace(
                                    entry["file"], os.path.join(ROOT, path)))], db)
            command[3] = own
            return subprocess.run(command, capture_output=True, text=True)
    command.append(os.path.join(ROOT, path))
    return subprocess.run(command, capture_output=True, text=True)


def run_all(paths, export_dir, borrowed=None):
    borrowed = borrowed or {}
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {}
        for n, path in enumerate(sorted(paths)):
            export = os.path.join(export_dir, f"{n}.yaml") if export_dir else None
            futures[pool.submit(run_tidy, path, borrowed.get(path), export)] = (path, export)
        for future in concurrent.futures.as_completed(futures):
            path, export = futures[future]
            result = future.result()
            if result.returncode != 0 and "error:" in result.stdout + result.stderr:
                if export_dir:
                    # The fix goes on: the file is named for a look by hand.
                    sys.stderr.write(f"check-naming: {path} does not compile; "
                                     "its renames may be incomplete\n")
                    results[path] = (result.stdout, export)
                    continue
                errors = [l for l in (result.stdout + result.stderr).splitlines()
                          if "error:" in l]
                sys.stderr.write(f"check-naming: clang-tidy failed on {path}:\n"
                                 + "\n".join(errors) + "\n")
                pool.shutdown(wait=True, cancel_futures=True)
                sys.exit(2)
            results[path] = (result.stdout, export)
    return results


FINDING = re.compile(r"^(/[^:]+):(\d+):(\d+): warning: (.*) \[" + CHECK + r"\]$", re.M)


def findings_of(results):
    found = set()
    for stdout, _ in results.values():
        for path, line, column, message in FINDING.findall(stdout):
            if in_tree(path) and floor_of(path):
                found.add((rel(path), int(line), int(column), message))
    return sorted(found)


FORWARD = re.compile(r"^(?:class|struct) (\w+);$")


# Qt's declarations of a type's traits, made at the top level.
QT_TYPE_DECLARATION = re.compile(r"^Q_DECLARE_(TYPEINFO|METATYPE)\(\w+(::\w+)*(, \w+)?\);$")


def namespace_findings(path):
    """Where a file of a floor declares something outside the floor's
    namespace. Before the namespace only includes, comments and forward
    declarations: Qt's at the top level, another floor's inside that floor's
    namespace; after it only Qt's declarations of the floor's types
    (Q_DECLARE_TYPEINFO, Q_DECLARE_METATYPE), which Qt wants at the top
    level. A program's main() stays outside."""
    floor = floor_of(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if any(line.startswith("int main(") for line in lines):
        return []
    opening = f"namespace {floor} {{"
    closing = f"}}  // namespace {floor}"
    message = f"declared outside the namespace '{floor}' of its floor [floor-namespace]"
    found = []
    inside = False
    block = None  # another namespace's block of forward declarations
    for number, line in enumerate(lines, 1):
        text = line.strip()
        if inside:
            if line == closing:
                inside = False
            continue
        if line == opening:
            inside = True
            continue
        if not text or text.startswith("//") or text.startswith("#"):
            continue
        if QT_TYPE_DECLARATION.match(line):
            continue
        if block is None:
            m = re.match(r"^namespace (\w+) \{$", line)
            if m and m.group(1) != floor:
                block = m.group(1)
                continue
            m = FORWARD.match(line)
            if m and m.group(1).startswith("Q"):
                continue
        else:
            if line in ("}", f"}}  // namespace {block}"):
                block = None
                continue
            if FORWARD.match(line):
                continue
        found.append((rel(path), number, 1, message))
        break
    if not found and not any(line == opening for line in lines):
        found.append((rel(path), 1, 1, message))
    return found


started = time.time()

if fix_floors is None:
    # The check.
    checked_units = set()
    checked_files = set()
    for path in units:
        if floor_of(path) and (check_all or floor_of(path) in done):
            checked_units.add(path)
    for folder, _, names in os.walk("src"):
        for name in names:
            p = os.path.join(folder, name)
            if check_all or floor_of(p) in done:
                checked_files.add(os.path.normpath(p))
    if since:
        changed = subprocess.run(["git", "diff", "--name-only", since, "--", "src"],
                                 check=True, capture_output=True, text=True).stdout.split()
        changed += subprocess.run(["git", "ls-files", "--others", "--exclude-standard", "src"],
                                  check=True, capture_output=True, text=True).stdout.split()
        changed = [c for c in changed if os.path.isfile(c) and c.endswith((".cpp", ".h"))]
        graph = include_graph() if any(c not in units for c in changed) else {}
        for c in changed:
            checked_files.add(c)
            if c in units:
                checked_units.add(c)
            else:
                # A header: the first file of the build that includes it.
                users = sorted(u for u in units if c in closure(graph, u))
                if users:
                    checked_units.add(users[0])
    results = run_all(checked_units, None)
    findings = [f for f in findings_of(results) if f[0] in checked_files]
    for path in sorted(checked_files):
        if path.endswith((".cpp", ".h")) and floor_of(path) and os.path.basename(path) != "main.cpp":
            findings += namespace_findings(path)
    findings.sort()
    counts = {floor: 0 for floor in FLOORS}
    for f in findings:
        counts[floor_of(f[0])] += 1
    if not report or verbose:
        for path, line, column, message in findings:
            print(f"{path}:{line}:{column}: {message}")
    if report:
        print(f"{'floor':8} findings  (done: {' '.join(done) or '-'})")
        for floor in FLOORS:
            if check_all or floor in done or any(floor_of(c) == floor for c in checked_files):
                print(f"{floor:8} {counts[floor]:8}")
        print(f"{'total':8} {len(findings):8}")
    print(f"check-naming: {len(checked_units)} files read in {time.time() - started:.0f} s, "
          f"{len(findings)} findings", file=sys.stderr)
    sys.exit(1 if findings else 0)

# The fix. The generated sources (moc) must exist for the tests to parse.
generators = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"],
                            check=True, capture_output=True, text=True).stdout
autogen = sorted({line.split(":")[0] for line in generators.splitlines()
                  if line.split(":")[0].endswith("_autogen")})
if autogen and generate:
    subprocess.run(["nice", "ninja", "-C", build, f"-j{jobs}"] + autogen, check=True,
                   stdout=subprocess.DEVNULL)

graph = include_graph()
borrowed = {}
donor = next((units[u] for u in sorted(units) if u.startswith("tests/e2e/")), None)
for top in ("bench", "tests/fuzz"):
    for folder, _, names in os.walk(top):
        for name in names:
            p = os.path.normpath(os.path.join(folder, name))
            if p.endswith(".cpp") and p not in units and donor:
                # With the definitions its own CMakeLists.txt gives it, as "".
                defines = ""
                lists = os.path.join(folder, "CMakeLists.txt")
                if os.path.exists(lists):
                    with open(lists) as f:
                        for block in re.findall(r"target_compile_definitions\(([^)]*)\)", f.read()):
                            for name in re.findall(r"\b([A-Z][A-Z0-9_]*)=", block):
                                defines += " " + shlex.quote(f'-D{name}=""')
                borrowed[p] = dict(donor, command=donor["command"] + defines)
chosen = set()
for path in list(units) + list(borrowed):
    touched = closure(graph, path)
    if any(floor_of(t) in fix_floors for t in touched):
        chosen.add(path)

with tempfile.TemporaryDirectory() as exports:
    results = run_all(chosen, exports, borrowed)
    declarations = {}
    for _, export in results.values():
        if not export or not os.path.exists(export):
            continue
        with open(export) as f:
            data = yaml.safe_load(f) or {}
        for d in data.get("Diagnostics", []):
            if d.get("DiagnosticName") != CHECK:
                continue
            message = d["DiagnosticMessage"]
            path = message["FilePath"]
            if not path or not in_tree(path) or floor_of(path) not in fix_floors:
                continue
            key = (rel(path), message["FileOffset"])
            entry = declarations.setdefault(key, {"message": message["Message"],
                                                  "replacements": set(), "unfixable": False})
            if not message.get("Replacements"):
                entry["unfixable"] = True
            for r in message.get("Replacements", []):
                entry["replacements"].add((rel(r["FilePath"]), r["Offset"], r["Length"],
                                           r["ReplacementText"]))

unfixable = []
renames = {floor: {} for floor in fix_floors}  # floor -> file -> replacements
counts = {floor: 0 for floor in fix_floors}


def line_of(path, offset):
    with open(path, "rb") as f:
        return f.read(offset).count(b"\n") + 1


for (path, offset), entry in sorted(declarations.items()):
    where = f"{path}:{line_of(path, offset)}: {entry['message']}"
    outside = sorted({r[0] for r in entry["replacements"] if not in_tree(r[0])})
    if entry["unfixable"] or outside:
        unfixable.append(where + (f" (used in {', '.join(outside)})" if outside else ""))
        continue
    floor = floor_of(path)
    counts[floor] += 1
    for r_path, r_offset, length, text in entry["replacements"]:
        renames[floor].setdefault(r_path, set()).add((r_offset, length, text))

# The floors in order, each on top of the ones before it: every file is
# rewritten from its text before the fix, so the offsets stay valid.
originals = {}
applied = {}
for floor in [f for f in FLOORS if f in fix_floors]:
    for path, replacements in renames[floor].items():
        if path not in originals:
            with open(path, "rb") as f:
                originals[path] = f.read()
        applied.setdefault(path, set()).update(replacements)
    touched = sorted(renames[floor])
    for path in touched:
        data = originals[path]
        end = len(data) + 1
        for offset, length, text in sorted(applied[path], reverse=True):
            if offset + length > end:
                sys.stderr.write(f"check-naming: overlapping renames in {path} at {offset}\n")
                sys.exit(2)
            data = data[:offset] + text.encode() + data[offset + length:]
            end = offset
        with open(path, "wb") as f:
            f.write(data)
    if touched:
        subprocess.run(["clang-format", "-i"] + touched, check=True)
    print(f"check-naming: {floor}: {counts[floor]} names renamed in {len(touched)} files")
    if commit and touched:
        subprocess.run(["git", "commit", "-q", "-m",
                        f"mechanical rename: scripts/check-naming.sh --fix {floor}", "--"]
                       + touched, check=True)

print(f"check-naming: {len(chosen)} files read in {time.time() - started:.0f} s")
for where in unfixable:
    print(f"not renamed: {where}")
PYTHON

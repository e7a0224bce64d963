#!/usr/bin/env python3
"""Builds the fuzz targets that run on the host in-process (tests/fuzz/live_host_fuzz.h).

The whole plug-in and host do not build with the clang that Debian 12 ships (its C++20 ranges
and some templates need a newer one), so these targets are not made in the fuzz preset's tree.
Instead each target's own source and the parser's sources are compiled here with clang,
libFuzzer's coverage, AddressSanitizer and UBSan, and linked against the release tree's two
shared code libraries: the parser is instrumented, the host around it is the release build's.
The program's own copies of the parser's functions take precedence over the libraries'
(--export-dynamic), so the code under test is the instrumented one.

Usage: live_host_targets.py ROOT TARGET...   (the release tree must hold fuzz_TARGET built)
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

# The parser's sources of each target, by file name: they are found under src/ wherever they
# are, so that moving a file does not break the campaign (a name found nowhere, or twice, does).
XML = ("xml_parser xml_to_agg xml_tree_budget compact_xml_builder compact_xml_tree "
       "compact_xml_writer agg_xml_writer agg_xml_writer_names xml_escape xml_text "
       "text_string").split()
FEEDS = "atom_reader feed_document feed_values opml_reader rss_reader rss_writer".split()
SOAP = ("soap_reader encoded_soap_reader literal_soap_reader new_soap_reader soap_members "
        "soap_stream_values iso_date_text").split()
PARSERS = {
    "xml_tree": XML,
    # Documents of megabytes: the element tree, a reply's compact tree and values, a feed.
    "xml_scaled": XML + SOAP + FEEDS,
    "feed_document": XML + FEEDS,
    "soap_envelope": XML + SOAP + ["response_readers", "reply_limit"],
    "multipart": ["multipart_reader"],
    "dav_multistatus": ["multistatus_parser"],
    "review_feed": XML + FEEDS + ("rss_annot_collection rss_annot_key rss_annot_type "
                                  "rss_annot_values").split(),
}


def source_of(root, name):
    """The one file NAME.cpp under src/, as a path relative to the root."""
    found = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        if name + ".cpp" in files:
            found.append(os.path.relpath(os.path.join(folder, name + ".cpp"), root))
    if len(found) != 1:
        sys.exit("scripts/fuzz: the parser source %s.cpp is %s under src/" %
                 (name, "found nowhere" if not found else "found more than once"))
    return found[0]
SANITIZE = ["-fsanitize=fuzzer-no-link,address,undefined", "-fno-sanitize=vptr",
            "-fno-sanitize-recover=all", "-fno-omit-frame-pointer", "-g1", "-O1", "-Wno-error",
            "-DVIDADI_FUZZING"]
# What the release build's commands carry that the fuzz build replaces.
DROPPED = {"-O2", "-g", "-DNDEBUG", "-Wl,--strip-debug", "-Werror"}


def compile_one(root, commands, out_dir, source):
    entry = commands.get(os.path.join(root, source))
    if entry is None:
        sys.exit("scripts/fuzz: the release tree does not compile %s" % source)
    words = shlex.split(entry["command"])
    while not words[0].endswith(("c++", "g++")):
        words = words[1:]  # ccache
    flags, skip = [], False
    for word in words[1:]:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word not in DROPPED and word != "-c" and word != entry["file"]:
            flags.append(word)
    obj = os.path.join(out_dir, source.replace("/", "_") + ".o")
    run(["clang++"] + flags + SANITIZE + ["-c", entry["file"], "-o", obj], entry["directory"])
    return obj


def link_libraries(release, target):
    """The libraries of the release tree's replay program, in its order."""
    lines = subprocess.run(["ninja", "-t", "commands", "fuzz_" + target], cwd=release,
                           capture_output=True, text=True, check=True).stdout.strip().split("\n")
    link = lines[-1].split("&&")[1] if "&&" in lines[-1] else lines[-1]
    libraries, skip = [], False
    for word in shlex.split(link)[1:]:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif not word.endswith(".o") and word not in DROPPED:
            libraries.append(word)
    return libraries


def run(command, folder):
    done = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("scripts/fuzz: %s failed:\n%s" % (command[-1], done.stderr[-4000:]))


def main():
    root, targets = os.path.abspath(sys.argv[1]), sys.argv[2:]
    release = os.path.join(root, "build", "release")
    out = os.path.join(root, "build", "fuzz", "live-host")
    programs = os.path.join(root, "build", "fuzz", "bin", "fuzz")
    os.makedirs(out, exist_ok=True)
    os.makedirs(programs, exist_ok=True)
    with open(os.path.join(release, "compile_commands.json")) as file:
        commands = {entry["file"]: entry for entry in json.load(file)}
    for target in targets:
        if target not in PARSERS:
            sys.exit("scripts/fuzz: %s starts the host, but live_host_targets.py does not name "
                     "its parser's sources" % target)
        sources = (["tests/fuzz/%s/%s_fuzz.cpp" % (target, target)]
                   + [source_of(root, name) for name in PARSERS[target]])
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            objects = list(pool.map(lambda s: compile_one(root, commands, out, s), sources))
        run(["clang++", "-fsanitize=fuzzer,address,undefined", "-Wl,--export-dynamic"] + objects
            + ["-o", os.path.join(programs, "fuzz_" + target)] + link_libraries(release, target),
            release)
        print("built fuzz_" + target)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
"""The copyright file of each Debian package, against the source tree's REUSE information.

    copyright.py <source folder> <packages folder>

Each package of the folder has /usr/share/doc/<package>/copyright, or its documentation
folder is a link to that of another of the packages, which it depends on. The
file is a machine-readable copyright file (DEP-5), it names for every file of
the source tree the copyright and the licence that `reuse spdx` finds for it,
and it gives each licence it names with the text of LICENSES/<licence>.txt.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

from debian import copyright as dep5

# Spelt in two halves, so that reuse does not read this file's code as a tag.
COPYRIGHT_TAG = "SPDX-" + "FileCopyrightText:"


def reuse_files(source):
    """{path: (licence ids, copyright statements)} for every file, from `reuse spdx`."""
    spdx = subprocess.run(["reuse", "--root", source, "spdx"], check=True, capture_output=True, text=True).stdout
    files = {}
    for record in re.split(r"\n(?=FileName: )", spdx)[1:]:
        path = re.match(r"FileName: \./(.*)", record).group(1)
        licences = frozenset(re.findall(r"^LicenseInfoInFile: (.*)$", record, re.MULTILINE))
        texts = re.search(r"^FileCopyrightText: <text>(.*?)</text>", record, re.MULTILINE | re.DOTALL)
        statements = set()
        if texts:
            for line in texts.group(1).splitlines():
                statement = line.strip()
                if statement.startswith(COPYRIGHT_TAG):
                    statement = statement[len(COPYRIGHT_TAG):].strip()
                if statement:
                    statements.add(statement)
        files[path] = (licences, frozenset(statements))
    return files


def licence_ids(synopsis):
    return frozenset(word for word in re.split(r"\s+|[(),]", synopsis) if word and word.lower() not in ("and", "or"))


def describe(licences, statements):
    return (f"{' and '.join(sorted(licences)) or 'without a licence'}, "
            f"{'; '.join(sorted(statements)) or 'without a copyright'}")


def words(text):
    return " ".join(text.split())


def check_copyright(name, text, source, files):
    """The problems of the copyright file of the package name, a list of texts."""
    try:
        document = dep5.Copyright(text.splitlines(keepends=True), strict=True)
    except (dep5.Error, ValueError) as error:
        return [f"{name}: its copyright file is not machine-readable: {error}"]

    problems = []
    # The files on which the two differ, by what each says: one line for many files.
    differing = {}
    for path, (licences, statements) in sorted(files.items()):
        paragraph = document.find_files_paragraph(path)
        if paragraph is None:
            named = "nothing"
        else:
            named_licences = licence_ids(paragraph.license.synopsis)
            named_statements = frozenset(line.strip() for line in paragraph.copyright.splitlines() if line.strip())
            if (named_licences, named_statements) == (licences, statements):
                continue
            named = f"{describe(named_licences, named_statements)} (Files: {' '.join(paragraph.files)})"
        differing.setdefault((describe(licences, statements), named), []).append(path)
    for (reuse, named), paths in sorted(differing.items()):
        shown = ", ".join(paths[:5]) + (f" and {len(paths) - 5} more" if len(paths) > 5 else "")
        problems.append(f"{name}: {len(paths)} files are {reuse} by REUSE, but {named} by the copyright file: {shown}")

    texts = {paragraph.license.synopsis: paragraph.license.text for paragraph in document.all_license_paragraphs()}
    named = set().union(*(licence_ids(paragraph.license.synopsis) for paragraph in document.all_files_paragraphs()))
    for licence in sorted(named):
        with open(os.path.join(source, "LICENSES", licence + ".txt"), encoding="utf-8") as licence_file:
            expected = licence_file.read()
        if licence not in texts:
            problems.append(f"{name}: its copyright file names the licence {licence} without giving its text")
        elif words(texts[licence]) != words(expected):
            problems.append(f"{name}: its copyright file's text of {licence} is not that of LICENSES/{licence}.txt")
    return problems


def field(package, name):
    return subprocess.run(["dpkg-deb", "-f", package, name], check=True, capture_output=True, text=True).stdout.strip()


def main():
    source, folder = sys.argv[1:]
    packages = glob.glob(os.path.join(folder, "*.deb")) + glob.glob(os.path.join(folder, "*.ddeb"))
    files = reuse_files(source)
    names = {field(package, "Package"): package for package in packages}
    problems = []
    for name, package in sorted(names.items()):
        with tempfile.TemporaryDirectory() as unpacked:
            subprocess.run(["dpkg-deb", "-x", package, unpacked], check=True)
            documents = os.path.join(unpacked, "usr/share/doc", name)
            if os.path.islink(documents):
                target = os.readlink(documents)
                depends = [entry.split()[0] for entry in field(package, "Depends").split(",") if entry.strip()]
                if target not in names or target not in depends:
                    problems.append(f"{name}: its documentation is a link to {target}, "
                                    "which is none of these packages or not one it depends on")
                continue
            try:
                with open(os.path.join(documents, "copyright"), encoding="utf-8") as copyright_file:
                    text = copyright_file.read()
            except OSError as error:
                problems.append(f"{name}: no copyright file: {error}")
                continue
        package_problems = check_copyright(name, text, source, files)
        if not package_problems:
            print(f"{name}: the copyright file is machine-readable and says what REUSE says of {len(files)} files")
        problems += package_problems
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

"""Deterministic zip archives: the same files always give the same bytes.

Entries are sorted by name, every folder gets its own entry ("Levels/"), every entry carries
the same date (1980-01-01, the earliest a zip can hold) and the same permissions, and names are
plain relative paths with "/" separators, so no entry can point outside the folder it is
unpacked into. Pictures and sounds are stored as they are (they are compressed already); other
files are deflated.
"""

import os
import zipfile

FIXED_DATE = (1980, 1, 1, 0, 0, 0)
STORED = (".jpg", ".png", ".mp3")


def entry_info(name, is_dir):
    info = zipfile.ZipInfo(name, FIXED_DATE)
    info.create_system = 3  # unix, so the permissions below are read as such
    if is_dir:
        info.external_attr = (0o40755 << 16) | 0x10
        info.compress_type = zipfile.ZIP_STORED
    else:
        info.external_attr = 0o100644 << 16
        info.compress_type = zipfile.ZIP_STORED if name.lower().endswith(STORED) else zipfile.ZIP_DEFLATED
    return info


def collect(root, include):
    """Sorted (archive name, file path or None for a folder) of the files under root that
    include(relative name) accepts, with an entry for each folder that holds one."""
    files = {}
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in names:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if include(rel):
                files[rel] = path
    entries = dict(files)
    for rel in files:
        parts = rel.split("/")[:-1]
        for i in range(1, len(parts) + 1):
            entries["/".join(parts[:i]) + "/"] = None
    return sorted(entries.items())


def write_zip(target, root, include=lambda rel: True):
    """Writes target from the files under root; returns the archive names written."""
    entries = collect(root, include)
    temporary = target + ".part"
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    with zipfile.ZipFile(temporary, "w") as archive:
        for name, path in entries:
            if path is None:
                archive.writestr(entry_info(name, True), b"")
            else:
                with open(path, "rb") as f:
                    archive.writestr(entry_info(name, False), f.read())
    os.replace(temporary, target)
    return [name for name, _ in entries]

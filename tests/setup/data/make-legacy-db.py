#!/usr/bin/env python3
"""Writes the database and schedule file of the previous client generation into a data folder.

  make-legacy-db.py <data folder> [--mountpoints N] [--depth D] [--fanout F] [--files K]
                    [--cycle] [--duplicate] [--no-schedule] [--root <folder of the backup folders>]

The data folder gets "db/main.db" (tables mwt_version, mwt_mpl, mwt_excludes, mwt_folder, mwt_fl)
and "schedule.xml". Each backup folder is a tree of D levels with F subfolders per folder and K
files per folder. --cycle makes a deep folder the parent of the backup folder's root as well (a
loop in the tree); --duplicate gives two files of one folder the same name (a duplicate path).
Prints the numbers of folders and files written.
"""
import argparse
import os
import sqlite3


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("data")
    ap.add_argument("--mountpoints", type=int, default=2)
    ap.add_argument("--depth", type=int, default=2)
    ap.add_argument("--fanout", type=int, default=2)
    ap.add_argument("--files", type=int, default=3)
    ap.add_argument("--cycle", action="store_true")
    ap.add_argument("--duplicate", action="store_true")
    ap.add_argument("--no-schedule", action="store_true")
    ap.add_argument("--root", default="/srv/legacy")
    a = ap.parse_args()

    os.makedirs(os.path.join(a.data, "db"), exist_ok=True)
    path = os.path.join(a.data, "db", "main.db")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    c = db.cursor()
    c.execute("CREATE TABLE mwt_version(mwc_id INTEGER PRIMARY KEY, mwc_major, mwc_minor, mwc_hotfix, mwc_build)")
    c.execute("CREATE TABLE mwt_mpl(mwc_id INTEGER PRIMARY KEY, mwc_name, mwc_path, mwc_device, mwc_ip, mwc_type)")
    c.execute("CREATE TABLE mwt_excludes(mwc_id INTEGER PRIMARY KEY, mwc_string, mwc_active)")
    c.execute("CREATE TABLE mwt_folder(mwc_id INTEGER PRIMARY KEY, mwc_parentid, mwc_path, mwc_name)")
    c.execute("CREATE INDEX folder_parent ON mwt_folder(mwc_parentid)")
    c.execute("CREATE TABLE mwt_fl(mwc_id INTEGER PRIMARY KEY, mwc_folderid, mwc_mp, mwc_revision, mwc_chksum,"
              " mwc_size, mwc_modified, mwc_created, mwc_path, mwc_name)")
    c.execute("CREATE INDEX file_folder ON mwt_fl(mwc_folderid)")
    c.execute("INSERT INTO mwt_version VALUES(1, 2, 9, 0, 800)")
    c.execute("INSERT INTO mwt_version VALUES(2, 3, 1, 2, 1024)")
    c.execute("INSERT INTO mwt_excludes VALUES(1, '*.tmp', 1)")
    c.execute("INSERT INTO mwt_excludes VALUES(2, '*.old', 0)")

    folders = files = 0
    next_folder = [1]

    def add_folder(parent, parent_path, name):
        fid = next_folder[0]
        next_folder[0] += 1
        c.execute("INSERT INTO mwt_folder VALUES(?, ?, ?, ?)", (fid, parent, parent_path, name))
        return fid

    for m in range(1, a.mountpoints + 1):
        name = "Backup%d" % m
        mp_path = "%s/%s" % (a.root, name)
        c.execute("INSERT INTO mwt_mpl VALUES(?, ?, ?, ?, ?, ?)",
                  (m, name, mp_path, "devbox", "", "network" if m % 2 == 0 else "normal"))
        # The root folder row carries the backup folder's name and path.
        root = add_folder(0, mp_path, name)
        folders += 1
        level = [(root, mp_path + "/" + name)]
        deepest = root
        for d in range(a.depth + 1):
            nxt = []
            for fid, full in level:
                for k in range(a.files):
                    fname = "file%d.txt" % k
                    if a.duplicate and k == 1:
                        fname = "file0.txt"
                    c.execute("INSERT INTO mwt_fl(mwc_folderid, mwc_mp, mwc_revision, mwc_chksum, mwc_size,"
                              " mwc_modified, mwc_created, mwc_path, mwc_name) VALUES(?,?,?,?,?,?,?,?,?)",
                              (fid, m, k % 2, "%016x" % (fid * 1000 + k), 100 + k, 1600000000 + k,
                               1500000000 + k, full, fname))
                    files += 1
                if d == a.depth:
                    continue
                for s in range(a.fanout):
                    sub = add_folder(fid, full, "dir%d" % s)
                    folders += 1
                    nxt.append((sub, full + "/dir%d" % s))
                    deepest = sub
            level = nxt
        if a.cycle:
            # The backup folder's root also listed below its deepest folder.
            c.execute("UPDATE mwt_folder SET mwc_parentid = ? WHERE mwc_id = ?", (deepest, root))
    db.commit()
    db.close()

    schedule = os.path.join(a.data, "schedule.xml")
    if a.no_schedule:
        if os.path.exists(schedule):
            os.remove(schedule)
    else:
        with open(schedule, "w") as f:
            f.write("<?xml version=\"1.0\"?>\n<schedule><days>Monday,Saturday</days><start>22:30</start>"
                    "<maxduration>02:45</maxduration></schedule>\n")
    print(folders, files)


if __name__ == "__main__":
    main()

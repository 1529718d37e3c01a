"""The program installed as a Linux program: `cmake --install` of the build
into a temporary DESTDIR, and the Debian package that `make package` makes.

The installed program, run from a directory without data files, must behave
exactly as the build's own program does in its run directory; data files in
the current directory must take the place of the installed ones, kind by
kind (globe.map; the *.FON fonts as a whole), and the installed message
catalog must be found from the program's own place. The manual pages must
render without warnings and be found by man for either language, the
completion of the command line must complete what the program takes, the
desktop entry
and the AppStream metainfo must validate, the PNG icon must be the SVG drawn
at 48x48, and uninstalling must leave nothing behind. The package must hold
exactly these files, owned by root, depend on the shared libraries the
program loads and on nothing else, recommend the ones it loads at run time,
and pass lintian without a single tag.

    python3 install_test.py InstalledTree      (KORVENTA_* from the test build)
    python3 install_test.py Uninstall          (the same)
    python3 install_test.py DebianPackage      (and KORVENTA_PACKAGE_DIR)
"""
import configparser
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import tempfile
import unittest

BUILD_DIR = os.environ.get("KORVENTA_BUILD_DIR", "")
PREFIX = os.environ.get("KORVENTA_PREFIX", "")
DATA_DIR = os.environ.get("KORVENTA_DATA_DIR", "")
VERSION = os.environ.get("KORVENTA_VERSION", "")
BUILT_PROGRAM = os.environ.get("KORVENTA_BINARY", "")
RUN_DIR = os.environ.get("KORVENTA_RUN_DIR", "")
SOURCE_DIR = os.environ.get("KORVENTA_SOURCE_DIR", "")
PACKAGE_DIR = os.environ.get("KORVENTA_PACKAGE_DIR", "")

# What installing puts under the prefix, by GNU directory.
INSTALLED = {
    "bin/korventa",
    "share/korventa/globe.map",
    "share/korventa/SERIF.FON",
    "share/doc/korventa/copyright",
    "share/doc/korventa/changelog.gz",
    "share/doc/korventa/HERSHEY-LICENSE",
    "share/man/man1/korventa.1.gz",
    "share/man/ru/man1/korventa.1.gz",
    "share/applications/korventa.desktop",
    "share/icons/hicolor/scalable/apps/korventa.svg",
    "share/icons/hicolor/48x48/apps/korventa.png",
    "share/metainfo/org.example.korventa.metainfo.xml",
    "share/locale/ru/LC_MESSAGES/korventa.mo",
    "share/bash-completion/completions/korventa",
}
# The manual pages by folder, each with a heading of its language.
MANUALS = {"man1": "EXIT STATUS", "ru/man1": "КОД ВЫХОДА"}
DATA_FILES = ("globe.map", "SERIF.FON")
# The trace of `korventa --headless --fps 0 --trace FILE` in the run directory.
DEFAULT_RUN_TRACE_SHA256 = "41dd69294e6c79656d38ba09164154c10c3128e1374ed7d128f53fefb0aa2608"
HELP_LAST_LINE = {
    "C.UTF-8": "globe.map and the *.FON files are looked for in the current directory, then in {}.",
    "ru_RU.UTF-8": "Файлы globe.map и *.FON ищутся в текущем каталоге, затем в {}.",
}
# The locales the test build makes (tests/CMakeLists.txt), for LOCPATH.
TEST_LOCALES = os.path.join(BUILD_DIR, "tests", "locales")


def environment(**extra):
    """The user's environment without a display, in a UTF-8 locale."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LANG", "LANGUAGE") and not k.startswith("LC_")}
    env["LANG"] = "C.UTF-8"
    env.update(extra)
    return env


def run(command, cwd=None, **env):
    return subprocess.run(command, cwd=cwd, env=environment(**env), capture_output=True, timeout=300)


def run_program(program, args, cwd):
    """Status, standard output, standard error and trace of one run in cwd;
    the trace only of the animation (args without --info or --list), since a
    mode that only prints refuses a trace."""
    traced = "--info" not in args and "--list" not in args
    with tempfile.TemporaryDirectory() as scratch:
        trace = os.path.join(scratch, "trace.txt")
        done = run([program, "--headless", "--fps", "0"] + (["--trace", trace] if traced else []) + args, cwd=cwd)
        lines = None
        if os.path.exists(trace):
            with open(trace, "rb") as f:
                lines = f.read().splitlines()
    return done.returncode, done.stdout, done.stderr, lines


def files_under(root):
    return {os.path.relpath(os.path.join(d, f), root) for d, _, names in os.walk(root) for f in names}


class RunsLikeTheBuild:
    """Checks of an installed program: `destdir` holds the files as they are
    installed under `prefix`; `data_dir` is where --help says they are."""
    destdir = prefix = data_dir = None

    @property
    def root(self):
        return self.destdir + self.prefix

    @property
    def program(self):
        return os.path.join(self.root, "bin/korventa")

    def test_runs_from_an_empty_directory_as_the_build_does_in_its_run_directory(self):
        for args in ([], ["--info"], ["--list", "2020", "2030"]):
            with self.subTest(args=args), tempfile.TemporaryDirectory() as empty:
                installed = run_program(self.program, args, empty)
                self.assertEqual(installed[0], 0, installed[2].decode())
                self.assertEqual(installed, run_program(BUILT_PROGRAM, args, RUN_DIR))
                if not args:  # the demonstration's own trace, coastlines and chronicle font found
                    trace = b"".join(line + b"\n" for line in installed[3])
                    self.assertEqual(hashlib.sha256(trace).hexdigest(), DEFAULT_RUN_TRACE_SHA256)

    def test_help_names_the_directory_that_holds_the_data_in_the_users_language(self):
        # In Russian only with the catalog installed beside the program.
        for locale, line in HELP_LAST_LINE.items():
            with self.subTest(locale=locale):
                last = run([self.program, "--help"], LOCPATH=TEST_LOCALES, LC_ALL=locale).stdout.decode()
                self.assertEqual(last.splitlines()[-1], line.format(self.data_dir))
        with tempfile.TemporaryDirectory() as prefix:
            os.mkdir(os.path.join(prefix, "bin"))
            shutil.copy2(self.program, os.path.join(prefix, "bin"))
            alone = run([os.path.join(prefix, "bin/korventa"), "--version"], LOCPATH=TEST_LOCALES,
                        LC_ALL="ru_RU.UTF-8").stdout.decode()
            self.assertRegex(alone, r"^korventa " + re.escape(VERSION) + "\nLicence: ", "no catalog: English")
        for name in DATA_FILES:
            with self.subTest(name=name):
                with open(self.destdir + self.data_dir + "/" + name, "rb") as installed, \
                        open(os.path.join(SOURCE_DIR, "data", name), "rb") as shipped:
                    self.assertEqual(installed.read(), shipped.read())


class InstalledTree(RunsLikeTheBuild, unittest.TestCase):
    """`cmake --install` of the test build into a temporary DESTDIR."""

    @classmethod
    def setUpClass(cls):
        cls.stage = tempfile.TemporaryDirectory()
        done = run(["cmake", "--install", BUILD_DIR], DESTDIR=cls.stage.name)
        if done.returncode != 0:
            cls.stage.cleanup()
            raise AssertionError(done.stderr.decode())
        cls.destdir, cls.prefix, cls.data_dir = cls.stage.name, PREFIX, DATA_DIR

    @classmethod
    def tearDownClass(cls):
        cls.stage.cleanup()

    def test_installs_the_program_data_manuals_and_desktop_entry(self):
        self.assertEqual(files_under(self.stage.name), {PREFIX.lstrip("/") + "/" + f for f in INSTALLED})
        self.assertTrue(os.access(self.program, os.X_OK))

    def test_data_files_of_the_current_directory_come_first(self):
        # Each case: what the current directory holds, and the shipped files
        # that the build's own program (which has no installed data) needs
        # beside them to run the same: those of each kind the directory lacks.
        cases = [
            ("an empty globe.map: no continents", {"globe.map": b""}, ["SERIF.FON"]),
            ("a font file that is no font: no chronicle", {"BAD.FON": b"no font\n"}, ["globe.map"]),
        ]
        with tempfile.TemporaryDirectory() as empty:
            default = run_program(self.program, [], empty)
        for name, here, shipped in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as cwd, tempfile.TemporaryDirectory() as ref:
                for directory in (cwd, ref):
                    for file, content in here.items():
                        with open(os.path.join(directory, file), "wb") as f:
                            f.write(content)
                for file in shipped:
                    shutil.copy(os.path.join(RUN_DIR, file), ref)
                installed = run_program(self.program, [], cwd)
                self.assertEqual(installed, run_program(BUILT_PROGRAM, [], ref))
                self.assertNotEqual(installed[3], default[3])
        self.assertIn("font BAD.FON skipped", installed[2].decode())

    def test_only_a_regular_file_counts_as_globe_map(self):
        with tempfile.TemporaryDirectory() as cwd, tempfile.TemporaryDirectory() as empty:
            os.mkdir(os.path.join(cwd, "globe.map"))
            self.assertEqual(run_program(self.program, [], cwd), run_program(self.program, [], empty))

    def test_refuses_when_neither_directory_has_globe_map(self):
        with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as empty:
            for path in ("bin/korventa", "share/korventa/SERIF.FON"):
                os.makedirs(os.path.dirname(os.path.join(prefix, path)), exist_ok=True)
                shutil.copy2(os.path.join(self.root, path), os.path.join(prefix, path))
            refused = run_program(os.path.join(prefix, "bin/korventa"), [], empty)
            self.assertEqual(refused[0:2], (255, "Нет файла GLOBE.MAP! Выполнение прекращено.\n".encode()))
            self.assertEqual(refused, run_program(BUILT_PROGRAM, [], empty))

    def test_manual_pages_render_without_warnings_and_name_the_data_directory(self):
        for folder, heading in MANUALS.items():
            with self.subTest(folder):
                page = os.path.join(self.root, "share/man", folder, "korventa.1.gz")
                done = run(["man", "--warnings", "-l", page], MANWIDTH="80")
                self.assertEqual((done.returncode, done.stderr.decode()), (0, ""))
                text = done.stdout.decode()
                self.assertIn(heading, text)
                self.assertIn(self.data_dir + "/globe.map", text)
                self.assertIn("korventa " + VERSION, text)
                self.assertEqual(run(["lexgrog", page]).returncode, 0, "no NAME line for whatis")

    def test_man_finds_the_english_page_and_the_russian_one_beside_it(self):
        manpath = os.path.join(self.root, "share/man")
        cases = [
            ([], {}, "EXIT STATUS"),
            (["-L", "ru"], {}, "КОД ВЫХОДА"),
            ([], {"LANG": "ru_RU.UTF-8"}, "КОД ВЫХОДА"),  # a Russian session's own language
        ]
        for options, env, heading in cases:
            with self.subTest(options=options, env=env):
                done = run(["man"] + options + ["korventa"], MANPATH=manpath, MANWIDTH="80", **env)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertIn(heading, done.stdout.decode())

    def complete(self, words, cwd=None):
        """What bash completes the last of `korventa WORDS...` to, with the
        installed completion."""
        script = ("source /usr/share/bash-completion/bash_completion; source \"$1\"; shift; "
                  "COMP_WORDS=(korventa \"$@\"); COMP_CWORD=$#; COMP_LINE=\"korventa $*\"; "
                  "COMP_POINT=${#COMP_LINE}; _korventa; printf '%s\\n' \"${COMPREPLY[@]}\"")
        completion = os.path.join(self.root, "share/bash-completion/completions/korventa")
        done = run(["bash", "-c", script, "bash", completion] + words, cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        return sorted(line for line in done.stdout.decode().splitlines() if line)

    def test_bash_completes_the_options_adapters_and_output_names(self):
        # Every option --help names, and nothing else.
        help_words = run([self.program, "--help"]).stdout.decode()
        options = set(re.findall(r"(?<![\w-])(--[a-z]+(?:-[a-z]+)*|-[hV])\b", help_words))
        self.assertEqual(set(self.complete(["-"])), options)
        self.assertEqual(self.complete(["--pr"]), ["--precise"])
        self.assertEqual(self.complete(["--adapter", ""]), ["cga", "ega", "hercules", "mcga", "none", "vga"])
        self.assertEqual(self.complete(["--adapter=h"]), ["hercules"])
        self.assertEqual(self.complete(["--delta-t-model", "s"]), ["stephenson-2016", "swisseph"])
        self.assertEqual(self.complete(["--fps", ""]), [])
        with tempfile.TemporaryDirectory() as cwd:
            for name in ("a.gif", "b.png", "c.geojson", "d.txt", "e.csv"):
                open(os.path.join(cwd, name), "w").close()
            os.mkdir(os.path.join(cwd, "dir"))
            self.assertEqual(self.complete(["--record", ""], cwd), ["a.gif", "b.png", "dir"])
            self.assertEqual(self.complete(["--path", ""], cwd), ["c.geojson", "dir"])
            self.assertEqual(self.complete(["--trace", ""], cwd), ["a.gif", "b.png", "c.geojson", "d.txt", "dir", "e.csv"])
            self.assertEqual(self.complete(["--records", ""], cwd), ["dir", "e.csv"])

    def test_desktop_entry_validates_and_starts_the_installed_program(self):
        entry = os.path.join(self.root, "share/applications/korventa.desktop")
        done = run(["desktop-file-validate", entry])
        self.assertEqual((done.returncode, done.stdout.decode() + done.stderr.decode()), (0, ""))
        parser = configparser.RawConfigParser()
        parser.optionxform = str
        parser.read(entry, encoding="utf-8")
        fields = parser["Desktop Entry"]
        self.assertEqual(fields["Exec"], "korventa")  # the default demonstration, in its window
        self.assertEqual(fields["Terminal"], "false")
        for folder, suffix in (("scalable", ".svg"), ("48x48", ".png")):
            self.assertTrue(os.path.exists(
                os.path.join(self.root, "share/icons/hicolor", folder, "apps", fields["Icon"] + suffix)))
        for key in ("Name", "Comment"):
            self.assertTrue(any("а" <= c <= "я" for c in fields[key].lower()), fields[key])
            self.assertTrue(fields[key + "[en]"].isascii(), fields[key + "[en]"])

    def test_png_icon_is_the_svg_drawn_at_48_pixels(self):
        png = os.path.join(self.root, "share/icons/hicolor/48x48/apps/korventa.png")
        with open(png, "rb") as f:
            header = f.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")), (48, 48))
        with tempfile.TemporaryDirectory() as scratch:
            drawn = os.path.join(scratch, "drawn.png")
            done = run(["rsvg-convert", "-w", "48", "-h", "48", "-o", drawn,
                        os.path.join(SOURCE_DIR, "packaging/korventa.svg")])
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            pixels = [run(["convert", path, "rgba:-"]).stdout for path in (png, drawn)]
        self.assertEqual(len(pixels[0]), 48 * 48 * 4)
        self.assertEqual(pixels[0], pixels[1], "packaging/korventa-48.png is out of date: make icon")

    def test_metainfo_validates_and_names_this_release_and_the_desktop_entry(self):
        path = os.path.join(self.root, "share/metainfo/org.example.korventa.metainfo.xml")
        done = run(["appstreamcli", "validate", "--no-net", "--pedantic", "--no-color", path])
        output = done.stdout.decode() + done.stderr.decode()
        self.assertEqual(done.returncode, 0, output)
        self.assertNotRegex(output, r"(?m)^[EWIP]: ", "every issue, down to the pedantic ones")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(re.findall(r'<release version="([^"]+)"', text)[:1], [VERSION])
        launchable = re.search(r'<launchable type="desktop-id">([^<]+)<', text).group(1)
        self.assertTrue(os.path.exists(os.path.join(self.root, "share/applications", launchable)))

    def test_changelog_is_of_this_version_and_copyright_holds_the_licence(self):
        with gzip.open(os.path.join(self.root, "share/doc/korventa/changelog.gz"), "rt", encoding="utf-8") as f:
            self.assertRegex(f.readline(), r"^korventa \(" + re.escape(VERSION) + r"\) ")
        with open(os.path.join(self.root, "share/doc/korventa/copyright"), encoding="utf-8") as f:
            paragraphs = f.read().split("\n\n")
        fields = [dict(re.findall(r"(?m)^([A-Za-z-]+):[ ]?(.*)$", p)) for p in paragraphs]
        self.assertEqual(fields[0]["License"], "AGPL-3.0")  # the whole, as linked with the ephemeris library
        licences = {f["License"].strip(): p for f, p in zip(fields[1:], paragraphs[1:]) if "Files" not in f}
        self.assertIn("GNU AFFERO GENERAL PUBLIC LICENSE", licences["AGPL-3.0"])
        # The MIT paragraph is the top-level LICENSE's text, so that the two cannot part.
        with open(os.path.join(SOURCE_DIR, "LICENSE"), encoding="utf-8") as f:
            licence = f.read()
        mit = [line[1:] if line != " ." else "" for line in licences["MIT"].splitlines()[1:]]
        self.assertIn("\n".join(mit), licence)
        # Each Files paragraph names files the source holds.
        for f in fields:
            for pattern in f.get("Files", "").split():
                with self.subTest(files=pattern):
                    self.assertTrue(pattern == "*" or os.path.exists(os.path.join(SOURCE_DIR, pattern)))
        # Each published data file that is not ours has a paragraph of its own,
        # so that none falls under the MIT of "Files: *".
        named = {pattern for f in fields for pattern in f.get("Files", "").split()}
        for folder in ("data", "tests/eclipse/data"):
            for name in sorted(os.listdir(os.path.join(SOURCE_DIR, folder))):
                if name.endswith(".md"):
                    continue  # our own descriptions of the data
                with self.subTest(data=name):
                    self.assertIn(folder + "/" + name, named)


def tree(root):
    """Every directory and file under root, by path relative to it."""
    found = set()
    for d, dirs, names in os.walk(root):
        found |= {(os.path.relpath(os.path.join(d, n), root), "dir") for n in dirs}
        found |= {(os.path.relpath(os.path.join(d, n), root), "file") for n in names}
    return found


class Uninstall(unittest.TestCase):
    """`cmake --install` of the test build, then its target uninstall (what
    make install and make uninstall run), in temporary DESTDIRs."""

    def install(self, destdir):
        done = run(["cmake", "--install", BUILD_DIR], DESTDIR=destdir)
        self.assertEqual(done.returncode, 0, done.stderr.decode())

    def uninstall(self, destdir):
        return run(["cmake", "--build", BUILD_DIR, "--target", "uninstall"], DESTDIR=destdir)

    def test_leaves_only_what_was_there_before(self):
        prefix = PREFIX.lstrip("/")
        # Each case: the directories and files the stage held, how many times it is installed into.
        cases = [
            ("an empty stage", [], {}, 1),
            ("installed twice", [], {}, 2),
            ("directories of the prefix there before, one empty, one with a file of another program",
             [prefix + "/share/applications", prefix + "/share/man/man1"],
             {prefix + "/bin/other": b"#!/bin/sh\n"}, 1),
        ]
        for name, directories, files, installs in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as stage:
                for d in directories:
                    os.makedirs(os.path.join(stage, d))
                for f, content in files.items():
                    os.makedirs(os.path.dirname(os.path.join(stage, f)), exist_ok=True)
                    with open(os.path.join(stage, f), "wb") as out:
                        out.write(content)
                before = tree(stage)
                for _ in range(installs):
                    self.install(stage)
                self.assertTrue(tree(stage) > before)
                done = self.uninstall(stage)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(tree(stage), before)

    def test_refuses_a_destdir_other_than_the_install_s_and_removes_nothing(self):
        with tempfile.TemporaryDirectory() as stage, tempfile.TemporaryDirectory() as other:
            self.install(stage)
            installed = tree(stage)
            # Another stage, and the system itself, whose files a staged install never wrote.
            for destdir in (other, ""):
                with self.subTest(destdir=destdir):
                    refused = self.uninstall(destdir)
                    self.assertNotEqual(refused.returncode, 0)
                    self.assertIn(f"Installed with DESTDIR '{stage}', not '{destdir}': nothing removed",
                                  " ".join(refused.stderr.decode().split()))
                    self.assertEqual(tree(stage), installed)
            self.assertEqual(tree(other), set())
            self.assertEqual(self.uninstall(stage).returncode, 0)
            # What was installed is gone, and with it the record of it.
            again = self.uninstall(stage)
            self.assertNotEqual(again.returncode, 0)
            self.assertIn("Nothing to uninstall", again.stderr.decode())


class DebianPackage(RunsLikeTheBuild, unittest.TestCase):
    """The package `scripts/build-package` makes (a release build for /usr)."""

    @classmethod
    def setUpClass(cls):
        cls.arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                                  check=True).stdout.strip()
        cls.deb = os.path.join(PACKAGE_DIR, f"korventa_{VERSION}_{cls.arch}.deb")
        cls.unpacked = tempfile.TemporaryDirectory()
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.unpacked.name], check=True)
        cls.destdir, cls.prefix, cls.data_dir = cls.unpacked.name, "/usr", "/usr/share/korventa"

    @classmethod
    def tearDownClass(cls):
        cls.unpacked.cleanup()

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def test_control_fields(self):
        self.assertEqual([self.field(f) for f in ("Package", "Version", "Architecture")],
                         ["korventa", VERSION, self.arch])
        self.assertTrue(self.field("Maintainer"))
        self.assertTrue(self.field("Description"))

    def test_depends_on_the_libraries_it_links_and_recommends_those_it_loads(self):
        dynamic = subprocess.run(["readelf", "-d", self.program], capture_output=True, text=True,
                                 check=True).stdout
        needed = [line.split("[")[1].rstrip("]") for line in dynamic.splitlines() if "(NEEDED)" in line]
        multiarch = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], capture_output=True,
                                   text=True, check=True).stdout.strip()
        owners = set()
        for library in needed:
            found = subprocess.run(["dpkg", "-S", f"*/{multiarch}/{library}"], capture_output=True, text=True,
                                   check=True)
            owners |= {line.split(":")[0] for line in found.stdout.splitlines()}
        depends = {d.split("(")[0].strip() for d in self.field("Depends").split(",")}
        self.assertTrue(needed)
        self.assertEqual(depends, owners)
        # The window's libraries, loaded only when a window opens, the precise mode's data, and
        # FFmpeg's libraries, loaded only when a video is recorded, of the versions installed here.
        recommends = {d.strip() for d in self.field("Recommends").split(",")}
        video = {p for p in recommends if re.fullmatch(r"libav(codec|format|util)[0-9]+", p)}
        self.assertEqual(recommends - video, {"libsdl2-2.0-0", "libx11-6", "swe-standard-data"})
        self.assertEqual({p.rstrip("0123456789") for p in video}, {"libavcodec", "libavformat", "libavutil"})
        for package in video:
            status = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", package], capture_output=True,
                                    text=True).stdout
            self.assertEqual(status, "installed", package)

    def test_holds_the_installed_files_owned_by_root(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], capture_output=True, text=True,
                                 check=True).stdout.splitlines()
        files, directories = {}, set()
        for line in listing:
            mode, owner, _, _, _, path = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            if mode.startswith("d"):
                directories.add(mode)
            else:
                files[path.removeprefix("./usr/")] = mode
        self.assertEqual(set(files), INSTALLED)
        self.assertEqual(directories, {"drwxr-xr-x"})
        self.assertEqual({p for p, m in files.items() if m == "-rwxr-xr-x"}, {"bin/korventa"})
        self.assertEqual({m for p, m in files.items() if p != "bin/korventa"}, {"-rw-r--r--"})

    def test_manual_pages_name_the_package_data_directory(self):
        for folder in MANUALS:
            with self.subTest(folder), gzip.open(os.path.join(self.root, "share/man", folder, "korventa.1.gz"),
                                                 "rt", encoding="utf-8") as page:
                self.assertIn("/usr/share/korventa/globe.map", page.read())

    def test_lintian_finds_nothing_down_to_the_pedantic_tags(self):
        done = run(["lintian", "--display-info", "--pedantic", self.deb])
        self.assertEqual((done.returncode, done.stdout.decode()), (0, ""))

if __name__ == "__main__":
    unittest.main()

# SPDX-License-Identifier: MIT
"""Builds seekra's Python extension from this repository's own library.

The library is built by its own CMake lists, as a static archive of
position-independent code with every vector path and the run-time choice
between them, exactly as libseekra is; the extension links it in and exports
nothing but its init function. Nothing is fetched: CMake and a C++ compiler
are all a C++ build of seekra needs already.
"""

import os
import re
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent  # the repository: the library's sources lie beside this folder
LIBRARY_OPTIONS = [
    "-DCMAKE_BUILD_TYPE=Release",
    "-DBUILD_SHARED_LIBS=OFF",
    "-DCMAKE_POSITION_INDEPENDENT_CODE=ON",
    "-DSEEKRA_BUILD_TESTS=OFF",
    "-DSEEKRA_BUILD_DEMO=OFF",
    "-DSEEKRA_BUILD_BENCH=OFF",
    "-DSEEKRA_INSTALL=OFF",
]


def repository_file(relative):
    path = ROOT / relative
    if not path.exists():
        sys.exit(
            f"seekra: {path} is missing. The Python package is built from the "
            "repository's library sources: install it from a clone, with "
            "pip install --no-build-isolation ./python"
        )
    return path


def project_version():
    text = repository_file("CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(seekra\s+VERSION\s+([0-9.]+)", text)
    if found is None:
        sys.exit("seekra: no project(seekra VERSION ...) in the top-level CMakeLists.txt")
    return found.group(1)


def require_wheel_builder():
    """pip builds a wheel, which this setuptools does with the wheel package:
    say where it is rather than fail on an unknown command."""
    if not {"bdist_wheel", "dist_info"} & set(sys.argv):
        return
    try:
        import wheel  # noqa: F401
    except ImportError:
        sys.exit(
            "seekra: the wheel package is missing. Debian's python3-wheel (which "
            "python3-pip brings) is seen by a virtual environment made with "
            "/usr/bin/python3 -m venv --system-site-packages"
        )


def run(command):
    print(" ".join(command), flush=True)
    subprocess.run(command, check=True)


class BuildWithLibrary(build_ext):
    """Builds the static library first, then the extension against it."""

    def run(self):
        library_build = Path(self.build_temp).resolve() / "library"
        repository_file("library/CMakeLists.txt")
        run(["cmake", "-S", str(ROOT), "-B", str(library_build), *LIBRARY_OPTIONS])
        build = ["cmake", "--build", str(library_build), "--target", "seekra"]
        if "CMAKE_BUILD_PARALLEL_LEVEL" not in os.environ:
            build += ["--parallel", str(os.cpu_count() or 1)]
        run(build)
        archive = str(library_build / "library" / "libseekra.a")
        for extension in self.extensions:
            extension.include_dirs.append(str(library_build / "generated" / "include"))
            extension.extra_objects.append(archive)
            extension.depends.append(archive)  # a rebuilt library relinks the module
        super().run()


def link_options():
    # Only the init function leaves the module: the library's own exports
    # stay inside, where no other module's copy can be bound to them.
    if sys.platform.startswith("linux") or "bsd" in sys.platform:
        return [f"-Wl,--version-script={HERE / 'src' / 'exports.map'}"]
    return []


extension = Extension(
    "seekra._seekra",
    sources=[f"src/{name}.c" for name in ("module", "finder", "needle_cache", "search", "arguments")],
    include_dirs=[str(repository_file("library/include"))],
    depends=[str(path) for path in (HERE / "src").glob("*.h")],
    extra_compile_args=["-O2", "-fvisibility=hidden"] if os.name == "posix" else [],
    extra_link_args=link_options(),
)

require_wheel_builder()
setup(
    version=project_version(),
    packages=["seekra"],
    package_data={"seekra": ["py.typed", "*.pyi"]},
    ext_modules=[extension],
    cmdclass={"build_ext": BuildWithLibrary},
)

# SPDX-License-Identifier: MIT
"""The package's interface as its users see it: signatures, stubs, help."""

import ast
import inspect
import pathlib
import re

import pytest

import seekra

STUBS = pathlib.Path(seekra.__file__).with_name("__init__.pyi")


def stub_signatures():
    """Parameter names of every function and method in the stubs, by qualified name."""
    tree = ast.parse(STUBS.read_text(encoding="utf-8"))
    found = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            found[node.name] = node.args
        elif isinstance(node, ast.ClassDef):
            for item in node.body:
                properties = any(getattr(d, "id", None) == "property" for d in getattr(item, "decorator_list", []))
                if isinstance(item, ast.FunctionDef) and not item.name.startswith("__") and not properties:
                    found[f"{node.name}.{item.name}"] = item.args
    return found


def stub_names(arguments):
    names = [a.arg for a in arguments.posonlyargs + arguments.args if a.arg not in ("self", "cls")]
    return names, [a.arg for a in arguments.kwonlyargs]


def runtime_names(function):
    parameters = list(inspect.signature(function).parameters.values())
    positional = [p.name for p in parameters if p.kind is not p.KEYWORD_ONLY and p.name != "self"]
    return positional, [p.name for p in parameters if p.kind is p.KEYWORD_ONLY]


@pytest.mark.parametrize("name", sorted(n for n in stub_signatures() if "." in n or n in seekra.__all__))
def test_stubs_match_the_module(name):
    owner, _, attribute = name.rpartition(".")
    function = getattr(getattr(seekra, owner) if owner else seekra, attribute)
    assert runtime_names(function) == stub_names(stub_signatures()[name])


def test_the_package_ships_its_stubs():
    assert STUBS.is_file()
    assert STUBS.with_name("py.typed").is_file()


@pytest.mark.parametrize("function", [seekra.find, seekra.rfind, seekra.count])
def test_help_tells_the_rules(function):
    text = function.__doc__
    for rule in ("slice", "empty needle", "ignore_case", "0x80-0xFF", "never copied", "4 GiB", "GIL", "TypeError"):
        assert rule in text, rule


def test_help_tells_how_rfinditer_walks():
    assert "rfind(haystack, start, previous)" in seekra.Finder.rfinditer.__doc__
    assert "find(haystack, previous + len(needle), end)" in seekra.Finder.finditer.__doc__


def test_version_is_the_library_s():
    top = pathlib.Path(__file__).resolve().parents[2] / "CMakeLists.txt"
    assert re.search(r"project\(seekra VERSION ([0-9.]+)", top.read_text(encoding="utf-8")).group(1) == seekra.__version__

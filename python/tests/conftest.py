# SPDX-License-Identifier: MIT
import pytest
from hypothesis import settings

# No example database in the tree, and no deadline: the machine may be busy.
settings.register_profile("seekra", database=None, deadline=None)
settings.load_profile("seekra")


@pytest.fixture(autouse=True)
def whole_pieces():
    """Every test starts with the library's own piece size, whatever the one before set."""
    import seekra

    seekra._seekra._set_piece_limit(2**32 - 1)

#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the Orca screen reader of this system with its speech written to a log, one line for each
thing it says: "HH:MM:SS.ffffff - SPEECH OUTPUT: '...'". Orca's own launcher would end every other
Orca of the user, and buffers its log. Usage: orca_speech.py LOGFILE"""

import sys

sys.prefix = "/usr"
from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402

settings = orca.getSettingsManager()
settings.activate(None, {})
sys.path.insert(0, settings.getPrefsDir())
sys.exit(orca.main())

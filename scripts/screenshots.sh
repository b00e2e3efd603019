#!/bin/bash
# Writes PNG pictures of every window of the desktop program into build/screenshots.
echo "screenshots: nothing yet (the windows come with the desktop program)"

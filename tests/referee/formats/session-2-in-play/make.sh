#!/bin/sh
# A session file of store version 2 (the first in SQLite, and still the current one) left in play:
# words given twice, rolls between them, no reveal. Made once with a referee of that version:
#     make.sh REFEREE
set -eu
referee=$1
cd "$(dirname "$0")"
rm -f table.session
"$referee" session start table.session > commitment.txt
"$referee" session words table.session -- "the dragon sleeps at noon — ünïcode" > /dev/null
"$referee" missiles --json --session table.session --times 2 -- 12 > /dev/null
"$referee" session words table.session -- "a second thought" > /dev/null
"$referee" nuclear --json --session table.session --words "for the table" -- 5 300 > /dev/null
"$referee" session lines table.session > lines.jsonl

#!/usr/bin/env bash
# Seats the demonstration's operator at the reception's telephone: extension 101, call-centre group 100.
#
#   demo/seat-operator.sh PROFILE DEFAULT-PROFILE
#
# PROFILE is the user's "teskphone.ini". A missing one is made from DEFAULT-PROFILE. In one that a program has made
# already, OwnExt and WorkGroupNo are set when OwnExt is empty, and all else stays; a user who has chosen an extension
# keeps it, and its group.
set -euo pipefail

readonly ext=101 group=100
readonly profile=$1 defaults=$2

if [[ ! -e $profile ]]; then
    mkdir -p "${profile%/*}"
    cp "$defaults" "$profile"
fi

# Written aside and then renamed, so that the programs never read half of it.
decoded=$(mktemp "$profile.XXXXXX")
seated=$(mktemp "$profile.XXXXXX")
trap 'rm -f "$decoded" "$seated"' EXIT
# The programs write their profiles as UTF-16 after a byte-order mark, and read UTF-8 as well.
if [[ $(head -c 2 "$profile" | od -An -tx1 | tr -d ' \n') == fffe ]]; then
    iconv -f UTF-16 -t UTF-8 "$profile" >"$decoded"
else
    sed '1s/^\xEF\xBB\xBF//' "$profile" >"$decoded"
fi

# The profile is read as the programs read it: each line trimmed, ";" begins a comment, a section is named by what
# lies between its brackets in any case, a key's name keeps its case, and of two keys of one name the first counts.
# The first pass finds the keys, the second writes the profile with them.
awk -v ext="$ext" -v group="$group" '
    function trim(text) {
        gsub(/^[ \t\r]+|[ \t\r]+$/, "", text)
        return text
    }
    function parse(line, equals) {
        line = trim(line)
        if (line ~ /^;/)
            return "comment"
        if (line ~ /^\[/) {
            section = tolower(line)
            gsub(/\[|\]/, "", section)
            return "section"
        }
        if ((equals = index(line, "=")) == 0)
            return "other"
        name = trim(substr(line, 1, equals - 1))
        value = trim(substr(line, equals + 1))
        if (value ~ /^".*"$/)
            value = substr(value, 2, length(value) - 2)
        return "key"
    }
    function key(name, value) {
        print name " = \"" value "\""
    }
    FNR == 1 {
        section = "default"
    }
    NR == FNR {
        kind = parse($0)
        if (kind == "section" && section == "main" && !firstMain)
            firstMain = FNR
        if (kind == "key" && section == "main" && (name == "OwnExt" || name == "WorkGroupNo") && !(name in at)) {
            at[name] = FNR
            was[name] = value
        }
        next
    }
    FNR == 1 && ("OwnExt" in at) && was["OwnExt"] != "" {
        chosen = 1
        exit
    }
    {
        sub(/\r$/, "")
        if (("OwnExt" in at) && FNR == at["OwnExt"])
            key("OwnExt", ext)
        else if (("WorkGroupNo" in at) && FNR == at["WorkGroupNo"] && was["WorkGroupNo"] == "")
            key("WorkGroupNo", group)
        else
            print
        if (FNR == firstMain) {
            if (!("OwnExt" in at))
                key("OwnExt", ext)
            if (!("WorkGroupNo" in at))
                key("WorkGroupNo", group)
        }
    }
    END {
        if (chosen)
            exit 3
        if (!firstMain) {
            print "[Main]"
            key("OwnExt", ext)
            key("WorkGroupNo", group)
        }
    }
' "$decoded" "$decoded" >"$seated" || { (($? == 3)) && exit 0; exit 1; }

chmod --reference="$profile" "$seated"
mv "$seated" "$profile"

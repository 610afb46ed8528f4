# SPDX-License-Identifier: MIT
# The lines of one manual page from packaging/manual-page.1.in: with -v tags="EDITION
# LANGUAGE", a line whose tags ("en| ", "earlier es| ") are all among them loses its tags
# and stays, one with another tag goes, and lines of the source's own comments ("#") go.
/^#/ { next }
match($0, /^[a-z]+( [a-z]+)*\| /) {
    count = split(substr($0, 1, RLENGTH - 2), wanted, " ")
    for (i = 1; i <= count; i++)
        if (index(" " tags " ", " " wanted[i] " ") == 0)
            next
    print substr($0, RLENGTH + 1) >page
    next
}
{ print >page }

# SPDX-License-Identifier: MIT
# What the result files must hold, as awk and bc calculate it without the program.
# Sourced by the autopkgtest (debian/tests/command-line) and scripts/check-package.

# leibniz_result N: the two lines of the Leibniz result file for N terms, summed in the
# same order in double precision and printed as %.15G with a decimal comma.
leibniz_result() {
    LC_ALL=C awk -v n="$1" 'BEGIN {
        for (k = 1; k <= n; k++) {
            t = 1 / (2 * k - 1)
            if (k == 1) s = t; else if (k % 2 == 0) s -= t; else s += t
        }
        sum = sprintf("%.15G", s); pi = sprintf("%.15G", 4 * s)
        gsub(/\./, ",", sum); gsub(/\./, ",", pi)
        printf "Final del calculo. Resultado final: %s\r\nPi =  %s \r\n", sum, pi
    }'
}

# decimals EXPRESSION: the 10001 decimals of EXPRESSION, each quotient cut at that many.
decimals() {
    echo "scale=10001; $1" | BC_LINE_LENGTH=0 bc | cut -d. -f2
}

# archimedes_decimals: E:\tandrel_num_b.txt, the decimals of 223/71.
archimedes_decimals() {
    printf 'Pi = 3,\r\n%s\r\n' "$(decimals '223/71')"
}

# archimedes_sum: E:\zz_sumadepi.txt, the sum of 22/7 and 223/71.
archimedes_sum() {
    printf '6,%s\r\n' "$(decimals '22/7 + 223/71')"
}

#!/usr/bin/python3
# Reference responses of analog filter prototypes under the prewarped bilinear
# transform, computed with scipy: a cascade of sections evaluated by freqz.
#
# usage: analog_reference.py FS SECTION[,SECTION...] F[,F...]
#   SECTION is KIND:CUTOFF_HZ[:GAIN[:PLACEMENT]] with KIND one of
#   lp1 hp1 ap1 wire1 ls1 hs1 (first order) and lp2 hp2 (second order, Q 1/sqrt(2)).
# Prints one line per frequency: the real and imaginary part of H.
import sys

import numpy as np
from scipy import signal


def section(kind, cutoff, gain, placement, fs):
    # The analog corner the digital design lands on: the prewarped cutoff.
    w = 2 * np.pi * cutoff / fs
    w = min(w, 3.1337388)
    corner = 2 * fs * np.tan(w / 2)
    q = 1.0
    if placement == 1:
        q = min(gain, 1.0)
    elif placement == 2:
        q = np.sqrt(gain)
    if kind == "lp1":
        b, a = [0, 1], [1 / corner, 1]
    elif kind == "hp1":
        b, a = [1 / corner, 0], [1 / corner, 1]
    elif kind == "ap1":
        b, a = [-1 / corner, 1], [1 / corner, 1]
    elif kind == "wire1":
        b, a = [1 / corner, 1], [1 / corner, 1]
    elif kind == "ls1":
        c = corner / q
        b, a = [1 / c, gain], [1 / c, 1]
    elif kind == "hs1":
        c = corner * q
        b, a = [gain / c, 1], [1 / c, 1]
    elif kind == "lp2":
        b, a = [0, 0, 1], [1 / corner**2, np.sqrt(2) / corner, 1]
    elif kind == "hp2":
        b, a = [1 / corner**2, 0, 0], [1 / corner**2, np.sqrt(2) / corner, 1]
    else:
        raise SystemExit("unknown section kind " + kind)
    return signal.bilinear(b, a, fs)


def main():
    fs = float(sys.argv[1])
    frequencies = [float(f) for f in sys.argv[3].split(",")]
    response = np.ones(len(frequencies), dtype=complex)
    for text in sys.argv[2].split(","):
        parts = text.split(":")
        gain = float(parts[2]) if len(parts) > 2 else 1.0
        placement = int(parts[3]) if len(parts) > 3 else 0
        b, a = section(parts[0], float(parts[1]), gain, placement, fs)
        _, h = signal.freqz(b, a, worN=frequencies, fs=fs)
        response *= h
    for value in response:
        print(f"{value.real:.12e} {value.imag:.12e}")


main()

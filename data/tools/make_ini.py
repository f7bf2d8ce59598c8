#!/usr/bin/env python3
"""Writes data/DRAVIK.INI: the default options and the pipe and material catalogue.

Inside diameters come from python3-fluids (ASME B36.10M schedules 40 and 80,
ASME B36.19M schedule 10S, in mm) and from ASTM B88 for copper tube type L
(outside diameter = nominal + 1/8 in, wall thickness as tabulated).
Run by hand with Debian's python3; the file it writes is committed.
"""
import os
from fractions import Fraction

import fluids.piping as piping

DATA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAX_KEYS = 127


def nominal(nps):
    """1.25 -> '1-1/4', 0.125 -> '1/8', 2 -> '2'."""
    whole = int(nps)
    frac = Fraction(nps - whole).limit_denominator(8)
    if frac == 0:
        return str(whole)
    return f'{whole}-{frac}' if whole else f'{frac}'


def schedule(nps_list, ids_mm, label, largest=24):
    return [(f'{nominal(n)} in {label}', d / 1000.0)
            for n, d in zip(nps_list, ids_mm) if n <= largest]


# ASTM B88 type L: nominal size (in) -> wall thickness (in)
COPPER_L_WALL = [(0.25, 0.030), (0.375, 0.035), (0.5, 0.040), (0.625, 0.042), (0.75, 0.045),
                 (1, 0.050), (1.25, 0.055), (1.5, 0.060), (2, 0.070), (2.5, 0.080), (3, 0.090),
                 (3.5, 0.100), (4, 0.110), (5, 0.125), (6, 0.140), (8, 0.200), (10, 0.250),
                 (12, 0.280)]


def copper_type_l():
    out = []
    for n, wall in COPPER_L_WALL:
        inside_in = n + 0.125 - 2 * wall
        out.append((f'{nominal(n)} in Copper L', inside_in * 0.0254))
    return out


def main():
    pipes = (schedule(piping.NPS40, piping.S40i, 'Sch 40') +
             schedule(piping.NPS80, piping.S80i, 'Sch 80') +
             schedule(piping.NPSS10, piping.SS10i, 'Sch 10S') + copper_type_l())
    assert len(pipes) <= MAX_KEYS, len(pipes)
    lines = [
        '; Dravik settings. [OPTIONS] is rewritten by the program at exit;',
        '; [PIPES] and [MATERIALS] are only read (edit them here, they take effect',
        '; at the next start). Lengths in metres.',
        '[OPTIONS]',
        'VALUES=0.01,0.01,0,0,10,0.0254,1e-05,1,1e-06,298.15,101325,1',
        'UNITS=0,0,0,0,0,0,0,0,0,1,3',
        'FFAVG=1',
        '',
        '[MATERIALS]',
        '; absolute roughness: carbon steel, cast iron, drawn tubing, galvanized iron, cement',
        'CS=4.571e-5',
        'CI=2.541e-4',
        'DT=1.523e-6',
        'GI=1.523e-4',
        'CM=3.047e-3',
        '; two more materials of your own: User1=roughness, then User2=roughness',
        '',
        '[PIPES]',
        '; PipeN=name,inside diameter; steel to ASME B36.10M/B36.19M, copper to ASTM B88',
    ]
    for i, (name, d) in enumerate(pipes, start=1):
        lines.append(f'Pipe{i}={name},{d:.6g}')
    with open(os.path.join(DATA, 'DRAVIK.INI'), 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    print(f'{len(pipes)} pipes')


if __name__ == '__main__':
    main()

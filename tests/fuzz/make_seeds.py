#!/usr/bin/env python3
"""Writes the hand-made part of the seed corpora (run by hand, not by the build)."""
import os, struct

HERE = os.path.dirname(os.path.abspath(__file__))

def cstr(s: bytes) -> bytes:
    return (bytes([len(s)]) if len(s) < 255 else b'\xff' + struct.pack('<H', len(s))) + s

def record(i, den=0, vis=0, name=None):
    name = name or b'Fluid %d' % i
    b = cstr(name) + cstr(b'C%dH%d' % (i, 2 * i + 2)) + cstr(b'Ref%d' % i)
    b += struct.pack('<h4f4h', i % 5, 16.0 + i, 190.0 + i, 46.0, 99.0, 100, 600, 1, 20000)
    b += struct.pack('<BB5f', den, 5, 1.0, 0.011, 0.3, 0.1, 0.2)
    b += struct.pack('<BB5f', vis, 5, 148.6, 3.758, 0.0, 0.0, 0.0)
    return b

def database(records, header=b'DenVisc#1.01,Quorvex', version=101, count=None):
    count = len(records) if count is None else count
    body = cstr(header) + struct.pack('<hhHHH', version, count, 30000, 26480, 29074)
    return body + b''.join(records)

def write(folder, name, data):
    os.makedirs(os.path.join(HERE, 'corpus', folder), exist_ok=True)
    with open(os.path.join(HERE, 'corpus', folder, name), 'wb') as f:
        f.write(data)

user = cstr(b'User Defined') + cstr(b'None') + cstr(b'User') + struct.pack(
    '<h4f4hBB5fBB5f', 0, 1.0, 0, 0, 0, 273, 274, 101, 102, 0, 5, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0)
every = [user] + [record(i, den=i % 22, vis=i % 13) for i in range(1, 23)]
write('database', 'every-method.dat', database(every))
write('database', 'three.dat', database(every[:3]))
write('database', 'bad-version.dat', database(every[:2], version=102))
write('database', 'empty.dat', database([]))
write('database', 'negative-count.dat', database(every[:2], count=-1))
write('database', 'count-32767.dat', database(every[:2], count=32767))
write('database', 'truncated.dat', database(every[:3])[:-7])
write('database', 'other-header.dat', database(every[:2], header=b'H' * 300))
write('database', 'long-name.dat', database([user, record(1, name=b'n' * 300)]))

write('profile', 'basic.ini', b'[OPTIONS]\nVALUES=0.01,0.01,0,0,10,0.0254,1e-05,1,1e-06,298.15,101325,1\n'
      b'UNITS=0,0,0,0,0,0,0,0,0,1,3\nFFAVG=1\nFLUIDB=DVFLUDB0.DAT\n')
write('profile', 'crlf-quotes.ini', b'; comment\r\n[Materials]\r\nCS = "4.6e-5"\r\nUser1=1e-4\r\n'
      b'User2=  2e-4  \r\n[pipes]\r\npipe1=DN50 ,0.05\r\nPipe2=Sch 40, 2 in,0.0525\r\nPipe3=no comma')
write('profile', 'many-pipes.ini', b'[PIPES]\n' + b''.join(
    b'Pipe%d=P%d,0.%03d\n' % (i, i, i) for i in range(1, 131)))
write('profile', 'odd-lines.ini', b'[PIPES\nPipe1=x,1\n[]\n=v\n[PIPES]\nPipe1\nPipe1=a,b,c,1e-9999\n'
      b'[MATERIALS]\nCS=abc\nUser2=1\n[PIPES]\nPipe2=dup,2\n' + b'x' * 400 + b'\n')

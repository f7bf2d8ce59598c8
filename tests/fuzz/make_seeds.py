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

def example(name):
    """A worked example the program ships (data/examples)."""
    with open(os.path.join(HERE, '..', '..', 'data', 'examples', name), 'rb') as f:
        return f.read()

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

# Line files: the worked pump discharge, units in the header and in cells,
# the user's own fluid with both pressures given, a gas, shapes, and the
# file as the program writes it back (SI, every column).
write('linefile', 'pump-discharge.csv', example('line-pump-discharge.csv'))
write('linefile', 'units.csv',
      b'line,segment,length [m],pipe,diameter [mm],material,roughness [mm],elevation [m],'
      b'fittings,fixed_loss,fluid,density,viscosity [cP],temperature [degC],pressure [bar],'
      b'volume_flow [L/s],outlet_pressure [bar]\n'
      b'P-1,suction,40.1,4 in Sch 40,,CS,,0.3,"2 elbow-90-lr; 1 k=0.37; 1 cv=120",,Water,,,'
      b'21.7,4.1,12.3,\n'
      b',,180 m,,77.93,,0.0457,18,1 contraction,"HX: 35kPa@12L/s; 0.1 bar",,,,,,,\n'
      b'P-2,,12,,50,,0.05,-2.5,"3 elbow-90-3k; 1 kv=40.5",,,880,20,,3,,1.5\n')
write('linefile', 'user-fluid-pressures.csv',
      b'line,length [m],diameter [m],roughness [m],elevation [m],fittings,density,viscosity,'
      b'pressure [Pa],outlet_pressure [Pa],velocity_limit [m/s],vapour_pressure [kPa]\n'
      b'L,25,0.05,4.6e-5,2,"1 entrance-sharp; 4 elbow-90; 1 exit",998,0.001,3e5,1.2e5,3,2.3\n'
      b',10,0.025,4.6e-5,-1,1 contraction,,,,,,\n'
      b',10,0.05,4.6e-5,0,1 expansion,,,,,,\n')
write('linefile', 'gas-mass-flow.csv',
      b'line,segment,length [ft],pipe,material,fluid,temperature [degF],pressure [psi],'
      b'mass_flow [lb/h],test_state\n'
      b'G-1,header,500,6 in Sch 40,CS,Methane,60,290,9000,1\n'
      b',,200,4 in Sch 40,CS,,,,,\n'
      b'A-1,,60,3 in Sch 40,GI,Air,77,17,150,0\n'
      b',,60,2 in Sch 40,GI,,,,,\n')
write('linefile', 'shapes.csv',
      b'line,length,duct [mm],annulus [mm],hydraulic_diameter [mm],flow_area [m2],roughness [mm],'
      b'fluid,temperature [degC],pressure [bar],volume_flow [m3/h],fixed_loss\n'
      b'D,30,"400,300",,,,0.15,Air,25,1.2,300,\n'
      b',5,,"100,50",,,0.05,,,,,2 kPa\n'
      b',5,,,80,0.004,0.05,,,,,"filter: 0.02 bar @ 300 m3/h"\n')
write('linefile', 'written-si.csv',
      b'line,segment,length [m],pipe,diameter [m],duct [m],annulus [m],part_full [m],trough [m],'
      b'hydraulic_diameter [m],flow_area [m2],conduit_name,material,roughness [m],elevation [m],'
      b'fittings,fixed_loss,fluid,density [kg/m3],viscosity [Pa*s],temperature [K],pressure [Pa],'
      b'volume_flow [m3/s],mass_flow [kg/s],outlet_pressure [Pa],velocity_limit [m/s],'
      b'vapour_pressure [Pa],test_state,disable_jst\n'
      b'W,a,12,,0.05,,,,,,,,,5e-05,0,1 globe,,,1000,0.001,293.15,300000,0.002,,,,,0,0\n'
      b'W,b,3,,0.04,,,,,,,,,5e-05,1.5,,"HX: 20000@0.002",,,,,,,,,,,,\n')
# An untagged first line beside one tagged with the name its place gives it,
# and numbers at the ends of the double's range.
write('linefile', 'untagged-first.csv',
      b'line,length [m],diameter [m],density,viscosity,pressure [Pa],volume_flow [m3/s]\n'
      b',10,0.05,1000,0.001,3e5,0.001\n'
      b'line 1,20,0.04,880,0.02,2e5,0.002\n')
write('linefile', 'extremes.csv',
      b'line,length [m],diameter [m],roughness [m],elevation [m],fittings,fixed_loss,density,'
      b'viscosity,pressure [Pa],volume_flow [m3/s],outlet_pressure [Pa]\n'
      b'E1,1e-300,1e-6,0,-1e304,"1 K=1E300; 1 cv=0.10e-299",1e308 Pa,1e300,1e-300,1.7e308,1e-300,\n'
      b',1e300,1e300,1e300,1e304,100000 globe,"1e-300 Pa @ 1e-300 m3/s",,,,,\n'
      b'E2,5,0.05,4.6e-5,-1.0197e304,,1e308,1000,0.001,3e5,,-1.7e308\n'
      b',5,0.05,4.6e-5,-1.0197e304,,1e308,,,,,\n'
      b'E3,10,0.05,4.6e-5,0,"1 K=1E3; 1 cv=0.10e-299",,1000,0.001,3e5,0.001,\n')

# Pump curves: the worked example (flow in m3/h, efficiency in %, NPSH and
# speed), the bare minimum of three points, fractions of efficiency, a curve
# with a flat shut-off part and a rising stretch, and one refused for a flow
# out of order.
write('pumpcurve', 'example.csv', example('pump-curve.csv'))
write('pumpcurve', 'three-points.csv', b'volume_flow,head\n0,30\n0.01,25\n0.02,12\n')
write('pumpcurve', 'fractions.csv',
      b'volume_flow [L/s],head [ft],efficiency,npsh_required [ft]\n'
      b'1,120,0.35,4\n5,118,0.62,5\n9,110,0.74,7\n13,92,0.71,11\n17,60,0.58,18\n')
write('pumpcurve', 'flat-and-rising.csv',
      b'volume_flow [m3/h],head [m]\n0,40\n10,40\n20,41\n30,38\n40,30\n50,15\n')
write('pumpcurve', 'out-of-order.csv', b'volume_flow,head\n0,30\n0.02,25\n0.01,12\n')

# A user's fittings file: every method, a comment, quoted cells, a blank
# source, header cells in capitals and CRLF line ends, quoted names (one
# beginning with '#', which bare would be a comment); one that reuses a
# shipped name and one with a constant where the method takes none (both
# refused).
FITTINGS_HEADER = b'name,method,c1,c2,c3,source,note\n'
write('fittings', 'every-method.csv', FITTINGS_HEADER +
      b'# the plant standard\n'
      b'strainer-y,k,2.5,,,"Vendor data sheet","Y strainer, clean"\n'
      b'bend-5d,crane,17,,,Crane TP-410 A-29,"5D bend, ""hot"" formed"\n'
      b'elbow-mitre-3k,3k,1000,0.27,4,Darby 2001,\n'
      b'control-valve,cv,42.5,,,,\n'
      b'iso-valve,KV,160,,,,full open\n'
      b'reducer-long,contraction,20,,,,gradual\n'
      b'diffuser,expansion,7,,,,\n')
write('fittings', 'crlf-capitals.csv',
      b'Name,Method,C1,C2,C3,Source,Note\r\n'
      b'orifice-plate,k,0.9e1,,,,\r\n'
      b'  flow-meter , 3k , 500 , 0.15 , 0 , , \r\n')
write('fittings', 'quoted-names.csv', FITTINGS_HEADER +
      b'"orifice-#2",k,9,,,"plant data, 2019",\n'
      b'"#spare",kv,63,,,,"kept quoted: bare, the row reads as a comment"\n')
write('fittings', 'shipped-name.csv', FITTINGS_HEADER + b'globe,k,1,,,,\n')
write('fittings', 'extra-constant.csv', FITTINGS_HEADER + b'nozzle,k,1,2,,,\n')

# Lines to size, each with its flow: the worked pump discharge (one line
# given its outlet pressure instead), water through two walls, steam and a
# gas by mass flow, the user's own oil by roughness.
write('linesize', 'pump-discharge.csv', example('line-pump-discharge.csv'))
write('linesize', 'water-two-walls.csv',
      b'line,segment,length [m],pipe,material,elevation [m],fluid,temperature [degC],'
      b'pressure [bar],volume_flow [L/s]\n'
      b'W-1,header,50,4 in Sch 40,CS,0,Water,20,6,12\n'
      b'W-1,branch,20,2 in Sch 40,GI,3,,,,\n')
write('linesize', 'steam-gas-mass.csv',
      b'line,length [m],pipe,material,fluid,temperature [degC],pressure [bar],mass_flow [kg/h]\n'
      b'S-1,80,6 in Sch 40,CS,Steam 0.1-10 bar,180,8,4000\n'
      b'G-1,200,4 in Sch 40,CS,Methane,15,20,1500\n'
      b',100,3 in Sch 40,CS,,,,\n')
write('linesize', 'oil-roughness.csv',
      b'line,length [m],diameter [mm],roughness [mm],density,viscosity [cP],pressure [bar],'
      b'volume_flow [m3/h]\n'
      b'O-1,300,150,0.05,870,12,5,40\n'
      b',100,100,0.05,,,,\n'
      b',10,80,0.0015,,,,\n')

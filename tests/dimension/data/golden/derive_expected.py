#!/usr/bin/env python3
"""Derives the golden dimension runs independently of the C++ code.

For every case it writes <case>.in.txt (the exchange file as the host writes it),
<case>.dat (the dialog's settings file, read when the dialog is shown) and, unless
the run draws nothing, <case>.out.txt (the exchange file the command writes back).

The arithmetic is redone here with mpmath: 64-bit significands for every
intermediate operation (the extended format), rounding to double wherever the
command keeps a value, the rotation and vector-angle routines with their own
pi of 3.14159265358979 and the full pi where the run turns degrees into radians
itself. Numbers are written by the 15-significant-digit rule, implemented here
from decimal arithmetic. Run it from any folder; it rewrites the files beside it.
"""
import os
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal

import mpmath as mp
from mpmath.libmp import to_float

mp.mp.prec = 64  # every mpf operation rounds to the extended format


def X(v):
    return mp.mpf(v)


def D(v):
    """Extended value stored as a double (round to nearest)."""
    return to_float(mp.mpf(v)._mpf_, rnd='n')


DEG = X('3.14159265358979') / 180  # the routines' degree factor
TURN = X('6.28318530717958')
PI = +mp.pi  # full pi of the extended format


# ---- numbers as text ----------------------------------------------------------

def _sig(d, digits, rounding):
    if d == 0:
        return d
    q = Decimal(1).scaleb(d.adjusted() - digits + 1)
    return d.quantize(q, rounding=rounding)


def float_str(x):
    x = float(x)
    if x == 0:
        return '0'
    d = _sig(_sig(Decimal(x), 18, ROUND_HALF_EVEN), 15, ROUND_HALF_UP)
    sign, digits, exp = d.normalize().as_tuple()
    ds = ''.join(map(str, digits))
    e = len(ds) + exp  # value = 0.ds x 10^e
    neg = '-' if sign else ''
    if -3 <= e <= 15:
        if e <= 0:
            return neg + '0.' + '0' * (-e) + ds
        if len(ds) <= e:
            return neg + ds + '0' * (e - len(ds))
        return neg + ds[:e] + '.' + ds[e:]
    mant = ds[0] + ('.' + ds[1:] if len(ds) > 1 else '')
    return neg + mant + 'E' + str(e - 1)


def format_fixed(n, x, group=False):
    d = _sig(Decimal(float(x)), 18, ROUND_HALF_EVEN)
    d = d.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
    s = f'{abs(d):.{n}f}'
    whole, _, frac = s.partition('.')
    if group:
        whole = f'{int(whole):,}'
    out = ('-' if d < 0 else '') + whole
    return out + ('.' + frac if n > 0 else '')


def trim_zeros(s):
    exp = ''
    if 'E' in s:
        s, exp = s[:s.index('E')], s[s.index('E'):]
    if '.' in s:
        s = s.rstrip('0')
        if s.endswith('.'):
            s = s[:-1]
    return s + exp


def zenkaku(s):
    special = {'"': '\u201d', "'": '\u2019', '\\': '\uffe5', ' ': '\u3000'}
    return ''.join(special.get(c, chr(ord(c) + 0xFEE0) if '!' <= c <= '~' else c) for c in s)


def round_digits(n, mode, x):
    f = X(10) ** n if 1 <= n <= 14 else X(1)
    a = abs(X(x))
    add = {0: 0, 1: X('0.9')}.get(mode, X('0.5'))
    r = D(mp.floor(a * f + add) / f)
    return r if x >= 0 else -r


def text_length(s, w, d):
    total = 0.0
    for c in s:
        half = 0x20 <= ord(c) <= 0x7E or 0xFF61 <= ord(c) <= 0xFF9F
        k = 2 if half else 1
        total = D(X(total) + X(w) / k)
        total = D(X(total) + X(d) / k)
    return total


# ---- plane geometry -------------------------------------------------------------

def rotate(x, y, cx, cy, angle):
    t = X(angle) * DEG
    c, s = mp.cos(t), mp.sin(t)
    nx = (c * (X(x) - cx) + cx) - s * (X(y) - cy)
    ny = (s * (X(x) - cx) + cy) + c * (X(y) - cy)
    return D(nx), D(ny)


def vector_angle_deg(dx, dy):
    if abs(dx) < X('1e-14') and abs(dy) < X('1e-14'):
        r = 0.0
    else:
        r = D(mp.atan2(dy, dx))
        if abs(r) <= X('1e-10'):
            r = 0.0
        elif r < 0:
            r = D(X(r) + TURN)
    return D(X(r) / DEG)


def normalize_deg(a):
    while a < 0:
        a = D(X(a) + 360)
    while a >= 360:
        a = D(X(a) - 360)
    if abs(a) <= X('1e-10') or abs(abs(X(a)) - 360) <= X('1e-10'):
        return 0.0
    return a


def distance(x1, y1, x2, y2):
    return D(mp.sqrt((X(x2) - x1) ** 2 + (X(y2) - y1) ** 2))


def rad(deg):
    return X(deg) / 180 * PI


# ---- the command writer -----------------------------------------------------------

class Writer:
    def __init__(self, model):
        self.m = model
        self.lines = []
        self.flags = set('lgrp lay col ltp wid mjs mbs font pcol'.split())
        self.st = dict(lgrp=0, lay=0, col=1, ltp=1, wid=0, mjs=1, mjsw=2.0, mjsh=2.0, mjsd=0.0,
                       mjsc=1, mbs=0, font='<ＭＳ ゴシック>', pcol=1)

    def _attr(self, kind, value, line):
        if kind in self.flags or self.st[kind] != value:
            self.lines.append(line)
            self.st[kind] = value
            self.flags.discard(kind)
            return True
        return False

    def lgrp(self, g):
        if self._attr('lgrp', g, 'lg%X' % g):
            self.flags.add('lay')

    def lay(self, l):
        self._attr('lay', l, 'ly%X' % l)

    def col(self, c):
        self._attr('col', c, 'lc%d' % c)

    def pcol(self, c):
        self._attr('pcol', c, 'pn%d' % c)

    def ltp(self, t):
        self._attr('ltp', t, 'lt%d' % t)

    def wid(self, w):
        if self.m['wid'] is None:
            return
        if w < 0 or w > 30000:
            w = 0
        self._attr('wid', w, 'lw%d' % w)

    def font(self, f):
        if f in ('', '<>'):
            f = self.m['font']
        self._attr('font', f, 'cn"$' + f)

    def mbs(self, b):
        b = b if 0 <= b <= 8 else 0
        self._attr('mbs', b, 'cc%d' % b)

    def mjs(self, mjs, w, h, d, c):
        if mjs < 0 or mjs > 10:
            mjs = self.m['mjs']
            if mjs == 0:
                w, h, d, c = self.m['free']
        st = self.st
        if ('mjs' in self.flags or mjs != st['mjs']
                or (mjs == 0 and (w, h, d, c) != (st['mjsw'], st['mjsh'], st['mjsd'], st['mjsc']))):
            if mjs == 0:
                self.lines.append('cn0 ' + ' '.join(float_str(v) for v in (w, h, d, float(c))))
                st['mjsw'], st['mjsh'], st['mjsd'], st['mjsc'] = w, h, d, c
            else:
                self.lines.append('cn%d' % mjs)
        st['mjs'] = mjs
        self.flags.discard('mjs')

    def z3(self):
        self.lines.append('z3')

    def line(self, p, q):
        if abs(p[0] - q[0]) < X('1e-10') and abs(p[1] - q[1]) < X('1e-10'):
            return
        self.lines.append(' '.join(float_str(v) for v in (*p, *q)))

    def text(self, o, v, s):
        self.lines.append('cs ' + ' '.join(float_str(x) for x in (*o, *v)) + ' "' + s)

    def dim(self, a, b, o, v, s):
        self.lines.append('msg')
        self.lines.append(' '.join(float_str(x) for x in (*a, *b)))
        self.text(o, v, s)

    def mark(self, q, bai, ang, cod):
        self.lines.append('pt ' + ' '.join(float_str(x) for x in (*q, bai, ang)) + ' %d' % cod)


# ---- the run --------------------------------------------------------------------

MARK_EXTENT = {1: X('7.5'), 2: X('1.25'), 3: X('1.25'), 4: X('1.25'), 5: X('1.25'),
               6: X('7.5'), 7: X('1.25'), 8: X('1.25') * mp.sqrt(2), 9: X('7.5'),
               10: X('1.25') * mp.sqrt(2), 11: X('7.5')}


def num(text):
    return float(text) if text.strip() == text and text else 0.0


def run(m, o):
    """Returns the command lines, or None when the length is zero."""
    s = m['scales'][m['lgrp']]
    gap, off, over, rev = (D(X(num(o[k])) * s) for k in
                           ('TextGap', 'ExtOffset', 'ExtOvershoot', 'ReverseOvershoot'))
    J = m['J']
    P1, P2, P3, P4 = m['points']
    r1 = rotate(*P3, *P1, -J)
    A = rotate(P1[0], r1[1], *P1, J)
    r2 = rotate(*P3, *P2, -J)
    B = rotate(P2[0], r2[1], *P2, J)
    d = distance(*A, *B)
    if abs(d) < X('1e-10'):
        return None

    w = Writer(m)
    w.lgrp(m['lgrp'])
    w.lay(m['lay'])
    w.col(m['col'])
    w.pcol(m['col'])
    w.ltp(m['ltp'])
    w.wid(m['wid'] or 0)
    w.font(m['font'])
    for P, r in ((P1, r1), (P2, r2)):
        side = 1 if r[1] >= P[1] else -1
        S = rotate(P[0], D(X(P[1]) + side * X(off)), *P, J)
        E = rotate(P[0], D(X(r[1]) + side * X(over)), *P, J)
        w.z3()
        w.line(S, E)

    # Value text.
    style = o['TextStyle']
    if 1 <= style <= 10:
        mjs, (W, H, Dd, C) = style, m['types'][style - 1]
    elif m['mjs'] == 0:
        mjs, (W, H, Dd, C) = 0, m['free']
    else:
        mjs = m['mjs'] if 1 <= m['mjs'] <= 10 else 1
        W, H, Dd, C = m['types'][mjs - 1]
    v = d if o['ValueUnit'] == 0 else D(X(d) / 1000)
    v = round_digits(o['Precision'], o['Rounding'], v)
    numtext = format_fixed(o['Precision'], v, group=bool(o['Commas']))
    if o['ShowZeros'] == 0:
        numtext = trim_zeros(numtext)
    if o['FullWidth']:
        numtext = zenkaku(numtext)
    blank = lambda t: ''.join(c for c in t if c not in ' \u3000' and ord(c) >= 0x20) == ''
    prefix = '' if blank(o['Prefix']) else o['Prefix']
    suffix = '' if blank(o['Suffix']) else o['Suffix']
    text = prefix + numtext
    if o['AppendUnit']:
        text += 'mm' if o['ValueUnit'] == 0 else 'ｍ'
    text += suffix
    L = text_length(text, W, Dd)

    # Text angle and placement.
    ta = normalize_deg(J)
    if ta >= 180:
        ta = D(X(ta) - 180)
    if ta > X('90.0000000001'):
        ta = D(X(ta) + 180)
    Ls = D(X(L) * s)
    p2, p3, p4 = (rotate(*P, *P1, -J) for P in (P2, P3, P4))
    x1 = X(P1[0])
    placement, runout, h = 'centred', 0.0, 0.0
    if x1 < p2[0]:
        if p4[0] <= x1 + X('1e-10'):
            placement, runout, h = 'start', D((x1 - p4[0]) + Ls), D(-X(Ls) / 2)
        if p4[0] >= p2[0] - X('1e-10'):
            placement, runout, h = 'end', D((X(p4[0]) - p2[0]) + Ls), D(X(Ls) / 2)
    else:
        if p4[0] >= x1 - X('1e-10'):
            placement, runout, h = 'start', D((X(p4[0]) - x1) + Ls), D(X(Ls) / 2)
        if p4[0] <= p2[0] + X('1e-10'):
            placement, runout, h = 'end', D((X(p2[0]) - p4[0]) + Ls), D(-X(Ls) / 2)
    R = rotate(D(X(p4[0]) + h), p3[1], *P1, J)
    T = rotate(D(-X(Ls) / 2), gap, 0.0, 0.0, ta)
    origin = (D(X(R[0]) + T[0]), D(X(R[1]) + T[1]))
    tdir = (D(10 * mp.cos(rad(ta))), D(10 * mp.sin(rad(ta))))

    if o['AsDimEntity']:
        w.mjs(mjs, W, H, Dd, C)
        w.dim(A, B, origin, tdir, text)
    else:
        w.z3()
        w.line(A, B)
        w.mjs(mjs, W, H, Dd, C)
        w.mbs(0)
        w.z3()
        w.text(origin, tdir, text)

    # Ends.
    alen, aang, mscale = num(o['ArrowLength']), num(o['ArrowAngle']), num(o['MarkScale'])

    def extent(kind):
        e = D(X(alen) * mp.cos(rad(aang))) if kind == 0 else D(MARK_EXTENT[kind] * mscale)
        return D(X(e) * s)

    d2 = distance(*A, *B)
    reversed_ = (X(extent(o['StartMark'])) + extent(o['EndMark']) > d2) or placement != 'centred'
    a = D(X(alen) * s)
    for Q, other, kind, own in ((A, B, o['StartMark'], 'start'), (B, A, o['EndMark'], 'end')):
        ang = vector_angle_deg(D(X(Q[0]) - other[0]), D(X(Q[1]) - other[1]))
        if reversed_:
            ang = D(X(ang) + 180)
        if ang >= 360:
            ang = D(X(ang) - 360)
        if reversed_:
            u = (D(mp.cos(rad(X(ang) + 180))), D(mp.sin(rad(X(ang) + 180))))
            length = runout if placement == own else (rev if rev > X('1e-10') else None)
            if length is not None:
                w.z3()
                w.line(Q, (D(X(Q[0]) + X(length) * u[0]), D(X(Q[1]) + X(length) * u[1])))
        if kind == 0:
            for sgn in (1, -1):
                t = rad(X(ang) + 180 + sgn * X(aang))
                w.z3()
                w.line(Q, (D(X(Q[0]) + X(a) * mp.cos(t)), D(X(Q[1]) + X(a) * mp.sin(t))))
        else:
            w.z3()
            w.mark(Q, mscale if abs(mscale) > 1e-10 else 1.0, ang, kind)
    w.mjs(m['mjs'], *m['free'])
    return w.lines


# ---- the cases -------------------------------------------------------------------

BASE_MODEL = dict(
    J=0.0, scales=[1.0] * 16, lgrp=0, lay=0, col=1, ltp=1, wid=None, mjs=3,
    free=(2.0, 2.0, 0.0, 1), font='ＭＳ ゴシック', utf8=False,
    types=[(3.0, 3.0, 0.0, 2), (2.5, 2.5, 0.25, 2), (4.0, 4.0, 0.5, 3), (5.0, 5.0, 0.5, 4),
           (6.0, 6.0, 0.5, 5), (7.0, 7.0, 1.0, 6), (8.0, 8.0, 1.0, 7), (9.0, 9.0, 1.0, 8),
           (10.0, 10.0, 1.0, 9), (2.0, 2.0, 0.0, 1)],
    points=[(0.0, 0.0), (1000.0, 0.0), (500.0, 100.0), (500.0, 100.0)],
)

BASE_OPTIONS = dict(
    StartMark=0, EndMark=0, TextStyle=1, Precision=3, Rounding=2, MarkScale='1', Prefix='',
    Suffix='', TextGap='0.5', ExtOffset='2', ExtOvershoot='2', ArrowLength='3', ArrowAngle='15',
    ReverseOvershoot='2', ShowZeros=0, ValueUnit=0, Commas=0, AppendUnit=0, FullWidth=0,
    AsDimEntity=0,
)

P = 'points'
CASES = {
    'centred': ({}, {}),
    'beyond_start': ({P: [(0, 0), (1000, 0), (500, 100), (-50, 100)]}, {}),
    'beyond_end': ({P: [(0, 0), (1000, 0), (500, 100), (1200, 100)]}, {}),
    'beyond_start_right_to_left': ({P: [(1000, 0), (0, 0), (500, 100), (1200, 100)]}, {}),
    'beyond_end_right_to_left': ({P: [(1000, 0), (0, 0), (500, 100), (-50, 100)]}, {}),
    'text_above_start': ({P: [(0, 0), (1000, 0), (500, 100), (0, 100)]}, {}),
    'ends_do_not_fit': ({P: [(0, 0), (5, 0), (2.5, 20), (2.5, 20)]}, {}),
    'ends_do_not_fit_no_overshoot': ({P: [(0, 0), (5, 0), (2.5, 20), (2.5, 20)]},
                                     {'ReverseOvershoot': '0'}),
    'markers_1_11': ({}, {'StartMark': 1, 'EndMark': 11, 'MarkScale': '2'}),
    'markers_2_3': ({}, {'StartMark': 2, 'EndMark': 3, 'MarkScale': '2'}),
    'markers_4_5': ({}, {'StartMark': 4, 'EndMark': 5, 'MarkScale': '2'}),
    'markers_6_7': ({}, {'StartMark': 6, 'EndMark': 7, 'MarkScale': '2'}),
    'markers_8_9': ({}, {'StartMark': 8, 'EndMark': 9, 'MarkScale': '2'}),
    'markers_10_arrow': ({}, {'StartMark': 10, 'EndMark': 0, 'MarkScale': '2'}),
    # 7.5 x 2 + 1.25 x 2 = 17.5 does not fit into 17: reversed.
    'markers_1_2_reversed': ({P: [(0, 0), (17, 0), (8.5, 30), (8.5, 30)]},
                             {'StartMark': 1, 'EndMark': 2, 'MarkScale': '2'}),
    # ... but into 18 it does.
    'markers_1_2_fit': ({P: [(0, 0), (18, 0), (9, 30), (9, 30)]},
                        {'StartMark': 1, 'EndMark': 2, 'MarkScale': '2'}),
    'scale_100': ({'scales': [1.0, 1.0, 100.0] + [1.0] * 13, 'lgrp': 2, 'lay': 10,
                   P: [(0, 0), (100000, 0), (50000, 10000), (50000, 10000)]},
                  {'StartMark': 0, 'EndMark': 7}),
    'axis_90': ({'J': 90.0, P: [(0, 0), (0, 1000), (-100, 500), (-100, 500)]}, {}),
    'axis_135': ({'J': 135.0, P: [(0, 0), (-700, 700), (100, 100), (-300, 500)]}, {}),
    'axis_30': ({'J': 30.0, P: [(0, 0), (866.025403784439, 500), (-50, 86.6025403784439),
                                (1000, 700)]}, {}),
    'p3_between_levels': ({P: [(0, 200), (1000, 0), (500, 100), (500, 100)]}, {}),
    'dim_entity': ({}, {'AsDimEntity': 1}),
    'fullwidth_unit_prefix_suffix': ({}, {'FullWidth': 1, 'AppendUnit': 1, 'Prefix': 'L=',
                                          'Suffix': ' (ref)', 'Precision': 2, 'ShowZeros': 1}),
    'commas': ({P: [(0, 0), (1234567.891, 0), (600000, 5000), (600000, 5000)]},
               {'Commas': 1, 'Precision': 2}),
    'current_type_free': ({'mjs': 0, 'free': (2.5, 2.5, 0.5, 3)}, {'TextStyle': 0}),
    'current_type_12': ({'mjs': 12}, {'TextStyle': 0}),
    'utf8': ({'utf8': True, 'wid': 0, 'col': 5, 'ltp': 2},
             {'Prefix': '幅', 'Suffix': '（参考）', 'ValueUnit': 1, 'AppendUnit': 1}),
    'cp932': ({'wid': 0, 'col': 5, 'ltp': 2},
              {'Prefix': '幅', 'Suffix': '（参考）', 'ValueUnit': 1, 'AppendUnit': 1}),
    'zero_length': ({P: [(0, 0), (0, 500), (-100, 250), (-100, 250)]}, {}),
}


def exchange_file(m):
    def nums(vals):
        return ' '.join(float_str(v) for v in vals)
    t = m['types']
    lines = [
        'file=C:\\jww\\plan.jww',
        'hk ' + float_str(m['J']),
        'hs ' + nums(m['scales']),
        'hzs 420 297',
        'hcw ' + nums(x[0] for x in t),
        'hch ' + nums(x[1] for x in t),
        'hcd ' + nums(x[2] for x in t),
        'hcc ' + ' '.join(str(x[3]) for x in t),
        'lg%X' % m['lgrp'],
        'ly%X' % m['lay'],
        'lc%d' % m['col'],
        'lt%d' % m['ltp'],
    ]
    if m['wid'] is not None:
        lines.append('lw%d' % m['wid'])
    if m['mjs'] == 0:
        lines.append('cn0 ' + nums(m['free'][:3]) + ' %d' % m['free'][3])
    else:
        lines.append('cn%d' % m['mjs'])
    lines.append('cn"$' + m['font'])
    for i, p in enumerate(m[P], start=1):
        lines.append('hp%d %s' % (i, nums(p)))
    return lines


def settings_file(o):
    values = [120, 80, o['StartMark'], o['EndMark'], o['TextStyle'], o['Precision'],
              o['Rounding'], o['MarkScale'], o['Prefix'], o['Suffix'], o['TextGap'],
              o['ExtOffset'], o['ExtOvershoot'], o['ArrowLength'], o['ArrowAngle'],
              o['ReverseOvershoot'], o['ShowZeros'], o['ValueUnit'], o['Commas'],
              o['AppendUnit'], o['FullWidth'], o['AsDimEntity']]
    return b'\xef\xbb\xbf' + ''.join('%s\r\n' % v for v in values).encode('utf-8')


def encode(lines, utf8):
    text = ''.join(line + '\r\n' for line in lines)
    return b'\xef\xbb\xbf' + text.encode('utf-8') if utf8 else text.encode('cp932')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (model_changes, option_changes) in CASES.items():
        m = dict(BASE_MODEL, **model_changes)
        m[P] = [tuple(float(c) for c in p) for p in m[P]]
        o = dict(BASE_OPTIONS, **option_changes)
        with open(os.path.join(here, name + '.in.txt'), 'wb') as f:
            f.write(encode(exchange_file(m), m['utf8']))
        with open(os.path.join(here, name + '.dat'), 'wb') as f:
            f.write(settings_file(o))
        out = run(m, o)
        if out is not None:
            with open(os.path.join(here, name + '.out.txt'), 'wb') as f:
                f.write(encode(out, m['utf8']))


if __name__ == '__main__':
    main()

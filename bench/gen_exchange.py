#!/usr/bin/env python3
"""Writes a large JWC_TEMP.TXT for the reader benchmark.

The file has a host-like header and then the given number of entity records of
mixed kinds (lines, polylines, circles, arcs, texts with Japanese, points,
markers, dimensions, blocks and solids), with attribute lines between them.
It is written as UTF-8 with a byte-order mark and, optionally, as a CP932 copy
and a UTF-16 copy.
"""
import argparse
import random


def header():
    lines = [
        'file=C:\\jww\\bench plan.jww',
        'hk 0',
        'hs ' + ' '.join(['100'] * 16),
        'hzs 420 297',
        'hcw ' + ' '.join(str(k) for k in range(1, 11)),
        'hch ' + ' '.join(str(k) for k in range(1, 11)),
        'hcd ' + ' '.join(['0.5'] * 10),
        'hcc ' + ' '.join(str(k) for k in range(1, 11)),
        'lg0 2', 'ly0 2', 'lc2', 'lt1', 'lw1', 'cn1', 'cn"$ＭＳ ゴシック',
        'hp1 0 0', 'hp2ln 1000 0', 'hp3 500 -200', 'hp4ch 500 -300',
    ]
    return lines


TEXTS = ['寸法', 'Door 1', '壁 厚 150', 'ｱｲｳ', 'Room A', '階段 上り', 'EV', '1,820']


def records(count, rnd):
    """Yields lines; count is the number of entity records among them."""
    def c():
        return '%.4f' % rnd.uniform(-50000, 50000)

    made = 0
    while made < count:
        if made % 50 == 0:
            yield 'lg%X' % rnd.randrange(16)
            yield 'ly%X' % rnd.randrange(16)
            yield 'lc%d' % rnd.randrange(1, 10)
            yield 'lt%d' % rnd.randrange(1, 10)
        r = rnd.random()
        if r < 0.40:
            yield ' '.join([c(), c(), c(), c()])
            made += 1
        elif r < 0.48:
            yield 'pl'
            for _ in range(3):
                yield ' '.join([c(), c(), c(), c()])
            yield '#'
            made += 3
        elif r < 0.56:
            yield 'ci %s %s %.3f' % (c(), c(), rnd.uniform(1, 500))
            made += 1
        elif r < 0.63:
            yield 'ci %s %s %.3f %.2f %.2f 1 0' % (c(), c(), rnd.uniform(1, 500),
                                                   rnd.uniform(0, 360), rnd.uniform(0, 360))
            made += 1
        elif r < 0.75:
            yield 'ch %s %s 1 0 "%s' % (c(), c(), rnd.choice(TEXTS))
            made += 1
        elif r < 0.78:
            yield 'pn%d' % rnd.randrange(1, 10)
            yield 'pt %s %s' % (c(), c())
            made += 1
        elif r < 0.81:
            yield 'pt %s %s 1 0 %d' % (c(), c(), rnd.randrange(1, 12))
            made += 1
        elif r < 0.85:
            x = c()
            yield 'msg'
            yield '%s 0 %s 0' % (x, c())
            yield 'cs %s 10 1 0 "%d' % (x, rnd.randrange(100, 10000))
            made += 1
        elif r < 0.87:
            yield 'BL %s %s Block%d' % (c(), c(), rnd.randrange(100))
            made += 1
        else:
            yield 'lc10 %d' % rnd.randrange(16777216)
            kind = rnd.randrange(6)
            if kind == 0:
                yield 'sl %s %s %s %s' % (c(), c(), c(), c())
            elif kind == 1:
                yield 'sl %s %s %s %s %s %s' % (c(), c(), c(), c(), c(), c())
            elif kind == 2:
                yield 'sl ' + ' '.join(c() for _ in range(8))
            else:
                key = ['sc', 'so', 'sg'][kind - 3]
                yield '%s %s %s %.3f 1 0 0 360 %d' % (key, c(), c(), rnd.uniform(1, 500),
                                                      rnd.randrange(3))
            made += 1


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--records', type=int, default=1000000)
    ap.add_argument('--out', required=True, help='UTF-8 file with byte-order mark')
    ap.add_argument('--out-cp932', help='the same content in CP932 without a mark')
    ap.add_argument('--out-utf16', help='the same content in UTF-16 little-endian with a mark')
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()
    rnd = random.Random(args.seed)
    text = '\r\n'.join(list(header()) + list(records(args.records, rnd))) + '\r\n'
    with open(args.out, 'wb') as f:
        f.write(b'\xef\xbb\xbf' + text.encode('utf-8'))
    if args.out_cp932:
        with open(args.out_cp932, 'wb') as f:
            f.write(text.encode('cp932'))
    if args.out_utf16:
        with open(args.out_utf16, 'wb') as f:
            f.write(b'\xff\xfe' + text.encode('utf-16-le'))


if __name__ == '__main__':
    main()

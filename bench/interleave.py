#!/usr/bin/env python3
"""Times readers of one exchange file against each other, interleaved.

Each round runs every contender once as its own process, in a fresh random
order, so that on a busy machine the runs compared share its load. A
contender's time is the CPU time (user and system) of its process, taken from
wait4; the Python reader reports the CPU time of its read itself (its
interpreter's start is not counted). Ratios are taken within each round and
their median (with the interquartile range) is reported, which a load that
changes between rounds does not skew. Peak memory is the process's largest
resident size. MB are 10^6 bytes.

The Python reader leaves about 800 MB of freed memory behind it, and on a
virtual machine the first process after it that asks for large pages pays
several times its usual system time for them (here 170-220 ms instead of
20-50 ms, whichever contender it is; sleeping does not end it, one run that
fills large pages does). With --settle, that command runs untimed after each
Python run, so that no contender's round is weighed by what the one before
it freed.

  interleave.py --rounds N --file FILE [--model-bytes B] [--settle COMMAND]
                NAME=COMMAND ... (COMMAND split on blanks; NAME 'python' is
                bench/python_reader.py's JSON)
Prints a table; the names 'before' and 'after' are compared with every other.
"""
import argparse
import json
import os
import random
import shlex
import statistics
import subprocess
import sys
import time


def run(name, command):
    """CPU seconds, wall seconds and peak resident MB of one run."""
    start = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    wall = time.perf_counter() - start
    if proc.returncode != 0:
        sys.exit('%s failed (exit %d): %s' % (name, proc.returncode, ' '.join(command)))
    cpu, peak = usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024 / 1e6
    if name == 'python':
        report = json.loads(out)  # its peak in MiB
        cpu, wall, peak = report['cpu_seconds'], report['seconds'], report['peak_mb'] * 1.048576
    return cpu, wall, peak, usage.ru_minflt


def quartiles(values):
    q = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
    return q[0], statistics.median(values), q[2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--rounds', type=int, default=21)
    parser.add_argument('--file', required=True)
    parser.add_argument('--model-bytes', type=int, default=0)
    parser.add_argument('--settle', default='')
    parser.add_argument('contenders', nargs='+')
    args = parser.parse_args()
    contenders = {}
    for given in args.contenders:
        name, _, command = given.partition('=')
        contenders[name] = shlex.split(command)

    times = {name: [] for name in contenders}
    for k in range(args.rounds):
        order = list(contenders)
        random.shuffle(order)
        for name in order:
            times[name].append(run(name, contenders[name]))
            if name == 'python' and args.settle:
                subprocess.run(shlex.split(args.settle), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, check=True)
        print('round %d of %d' % (k + 1, args.rounds), file=sys.stderr, end='\r')
    print(file=sys.stderr)

    size = os.path.getsize(args.file)
    print('file %s: %.1f MB; model %.1f MB; %d interleaved rounds, CPU time'
          % (args.file, size / 1e6, args.model_bytes / 1e6, args.rounds))
    print('%-17s %8s %11s %8s %8s %12s' % ('', 'cpu ms', 'iqr', 'wall ms', 'peak MB',
                                             'minor faults'))
    for name, runs in times.items():
        low, mid, high = quartiles([r[0] * 1000 for r in runs])
        print('%-17s %8.1f %5.0f-%-5.0f %8.1f %8.1f %12.0f'
              % (name, mid, low, high, statistics.median(r[1] * 1000 for r in runs),
                 statistics.median(r[2] for r in runs), statistics.median(r[3] for r in runs)))

    def ratio(a, b):
        per_round = [x[0] / y[0] for x, y in zip(times[a], times[b])]
        return quartiles(per_round)

    print()
    print('median of per-round CPU-time ratios (interquartile range):')
    readers = [n for n in ('before', 'after') if n in times]
    for reader in readers:
        for other in times:
            if other in readers or other == 'python':
                continue
            low, mid, high = ratio(reader, other)
            print('  %-7s / %-17s %5.2fx  (%.2f-%.2f)' % (reader, other, mid, low, high))
        if 'python' in times:
            low, mid, high = ratio('python', reader)
            print('  %-7s / %-17s %5.2fx  (%.2f-%.2f)' % ('python', reader, mid, low, high))
    if len(readers) == 2:
        low, mid, high = ratio('after', 'before')
        print('  %-7s / %-17s %5.2fx  (%.2f-%.2f)' % ('after', 'before', mid, low, high))


if __name__ == '__main__':
    main()

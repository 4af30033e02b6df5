#!/usr/bin/env python3
"""Baseline for the reader benchmark: a plain Python read of an exchange file.

Decodes the file by its byte-order mark (UTF-8, UTF-16, else CP932), splits it
into lines and every line into tokens (blank-separated; a double quote takes the
rest of the line), keeps all token lists, and prints the time this took (wall clock
and CPU) and the process's peak memory as one JSON object.
"""
import json
import resource
import sys
import time


def read(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data.startswith(b'\xef\xbb\xbf'):
        text = data[3:].decode('utf-8', 'replace')
    elif data.startswith(b'\xff\xfe') or data.startswith(b'\xfe\xff'):
        text = data.decode('utf-16', 'replace')
    else:
        text = data.decode('cp932', 'replace')
    records = []
    for line in text.splitlines():
        head, quote, rest = line.partition('"')
        tokens = head.split()
        if quote:
            tokens.append(rest)
        if tokens:
            records.append(tokens)
    return records


def main():
    path = sys.argv[1]
    start, cpu_start = time.perf_counter(), time.process_time()
    records = read(path)
    seconds, cpu_seconds = time.perf_counter() - start, time.process_time() - cpu_start
    peak_kb = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(json.dumps({'seconds': seconds, 'cpu_seconds': cpu_seconds,
                      'peak_mb': peak_kb / 1024.0, 'lines': len(records)}))


if __name__ == '__main__':
    main()

"""Turns the benchmarks' JSON output into the short table of build/bench.txt, from medians."""
import json
import re
import sys


def medians(path):
    """Each benchmark's median over its repetitions, by its name without time options."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    picked = {}
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = re.sub(r"/(min_time:[^/]*|iterations:[^/]*|real_time|manual_time)", "",
                      run["run_name"])
        # A single repetition has no aggregates: its one run is its median.
        if run.get("run_type") == "aggregate" or name not in picked:
            picked[name] = run
    return picked, max(r.get("repetitions", 1) for r in runs)


def mb_per_s(run):
    return run["bytes_per_second"] / 1e6


(parse, parse_n), (fetch, fetch_n), (click, click_n), (wait, wait_n), (gbk, gbk_n), (
    regexp, regexp_n) = (medians(p) for p in sys.argv[1:7])
sizes = {"65536": "64 KiB", "1048576": "1 MiB", "10485760": "10 MiB"}
print(f"Parse of each refresh beside simdjson's DOM parse of the same reply "
      f"(medians of {parse_n})")
print(f"{'refresh':<10} {'size':>7} {'MB/s':>9} {'simdjson MB/s':>14} {'ratio':>7}")
for name in ("Quote", "Trades", "OrderBook"):
    for arg, label in sizes.items():
        ours, peer = parse[f"{name}/{arg}"], parse[f"{name}Simdjson/{arg}"]
        print(f"{name:<10} {label:>7} {mb_per_s(ours):9.1f} {mb_per_s(peer):14.1f} "
              f"{mb_per_s(peer) / mb_per_s(ours):6.1f}x")
    growth = parse[f"{name}/10485760"]["real_time"] / parse[f"{name}/1048576"]["real_time"]
    print(f"{name:<10} time from 1 MiB to 10 MiB: {growth:.1f}x (linear: 10x)")
print(f"One click's three parses of the sample replies: {parse['ClickParse']['real_time']:.1f} us")
print()
ours, peer = fetch["FetchUrl"], fetch["CurlCommand"]
print(f"Fetch of a 10 MiB body from a loopback server (medians of {fetch_n})")
print(f"fetch_url {ours['real_time']:.1f} ms, curl tool {peer['real_time']:.1f} ms, "
      f"ratio {ours['real_time'] / peer['real_time']:.2f}x")
print()
print("One click's three fetches from the sample trading service through a relay, beside curl's")
print(f"easy interface over one kept connection (medians of {click_n})")
print(f"{'round trip':>10} {'click ms':>9} {'floor ms':>9} {'ratio':>6} "
      f"{'handshakes per click':>21} {'floor':>6}")
for delay in ("0", "10"):
    ours, floor = click[f"Click/{delay}"], click[f"ClickFloor/{delay}"]
    print(f"{2 * int(delay):>7} ms {ours['real_time']:9.2f} {floor['real_time']:9.2f} "
          f"{ours['real_time'] / floor['real_time']:5.2f}x {ours['handshakes_per_click']:21.3f} "
          f"{floor['handshakes_per_click']:6.3f}")
first, tool = click["FirstClick"]["real_time"], click["CurlFirstByte"]["real_time"]
print(f"Loopback: the first click of a process, half a second after its window shows, {first:.2f} "
      f"ms; the curl tool's first byte on a fresh connection {tool:.2f} ms; ratio {first / tool:.2f}x")
new, warm = click["NewConnectionClick"], click["Click/0"]
print(f"Loopback: a click that must open a new connection {new['real_time']:.2f} ms, "
      f"{new['real_time'] - warm['real_time']:+.2f} ms against a warm click "
      f"({new['handshakes_per_click']:.3f} handshakes per click)")
print()
run = next(iter(wait.values()))
print(f"User-interface thread while a fetch waits 10 s for a silent server (median of {wait_n})")
print(f"CPU {run['ui_cpu_percent']:.3f} % of the wait")
print()
for title, runs, n in (("GBK conversions through the ASCII path", gbk, gbk_n),
                       ("RegExp searches, with and without the pattern cache", regexp, regexp_n)):
    print(f"{title} (medians of {n})")
    for name, run in runs.items():
        print(f"{name:<44} {run['real_time']:12.2f} {run['time_unit']}")
    print()

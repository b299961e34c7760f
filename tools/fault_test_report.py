#!/usr/bin/env python3
"""Runs the fault-injection tests (the real game with tests/fault_shim preloaded) and writes
each case's outcome to docs/reliability.md. Usage: fault_test_report.py INTEGRATION_TESTS"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reliability_doc import replace_section  # noqa: E402



def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("integration_tests", help="the built integration test binary")
    tests = parser.parse_args(argv).integration_tests
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "faults.json")
        subprocess.run([tests, "--gtest_filter=*SaveFault*", f"--gtest_output=json:{out}"],
                       stdout=subprocess.DEVNULL, check=False)
        with open(out) as f:
            result = json.load(f)
    rows, failed = [], 0
    for suite in result["testsuites"]:
        for test in suite["testsuite"]:
            ok = not test.get("failures")
            failed += not ok
            rows.append(f"| {suite['name']}.{test['name']} | {'passed' if ok else 'FAILED'} |")
    body = "\n".join([
        f"`tools/kill_test.sh` also runs the fault-injection tests: {len(rows) - failed} of "
        f"{len(rows)} passed.", "", "| case | result |", "|---|---|"] + rows)
    print(body)
    replace_section("fault_injection", body)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

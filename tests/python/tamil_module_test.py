"""The Python module against `tamil analyse --format jsonl`: the same fields
for the same lines, bytes that are not UTF-8 included; check and suggest.

    tamil_module_test.py TAMIL DICTIONARY   (the module on PYTHONPATH)
"""
import json
import subprocess
import sys
import unittest

import tamil

TAMIL, DICT = sys.argv[1], sys.argv[2]
LINES = [
    b"kaN colliviTTeen, avan ruupaay 12.5e3.",
    b"",
    b"paTittup poonaan \xff z\x80zz \"q\\",
    "தமிழ் மருந்து kaNkaL".encode(),
    b"teeti en kiriin piilTu (ndaviina)",
]


def jsonl(args):
    out = subprocess.run([TAMIL, "analyse", "--dict", DICT, "--format", "jsonl"] + args,
                         input=b"\n".join(LINES) + b"\n", stdout=subprocess.PIPE,
                         check=True, timeout=60).stdout
    return [json.loads(line) for line in out.decode("utf-8").splitlines()]


class ModuleTest(unittest.TestCase):
    def test_same_fields_as_jsonl(self):
        for rules in ("extended", "original"):
            for script in ("roman", "tamil"):
                a = tamil.Analyser(dictionary=DICT, rules=rules, script=script)
                expected = jsonl(["--rules", rules, "--script", script])
                got = [a.analyse(line) for line in LINES]
                self.assertEqual(got, expected, (rules, script))

    def test_str_and_bytes_alike(self):
        a = tamil.Analyser(dictionary=DICT)
        self.assertEqual(a.analyse("kaN avan"), a.analyse(b"kaN avan"))
        # Lone surrogates of a str decoded with surrogateescape are its bytes.
        self.assertEqual(a.analyse(b"z\xff".decode("utf-8", "surrogateescape")),
                         a.analyse(b"z\xff"))

    def test_check_and_suggest(self):
        a = tamil.Analyser(dictionary=DICT)
        self.assertTrue(a.check("kaN"))
        self.assertTrue(a.check("கண்"))
        self.assertFalse(a.check("kaNNN"))
        suggestions = a.suggest("kaNNN")
        self.assertIn("kaN", suggestions)
        self.assertTrue(all(a.check(s) for s in suggestions))
        self.assertTrue(all(isinstance(s, str) for s in a.suggest(b"\xff\xfe")))

    def test_errors(self):
        with self.assertRaises(RuntimeError):
            tamil.Analyser(dictionary="/nonexistent/words.dat")
        with self.assertRaises(ValueError):
            tamil.Analyser(rules="newest")
        with self.assertRaises(TypeError):
            tamil.Analyser().analyse(42)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])

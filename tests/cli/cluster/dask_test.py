"""The README's Dask recipe, run for real: a scheduler and two workers on
127.0.0.1, started and stopped here; each worker pipes its shards of a
corpus through `tamil analyse --sent-id-prefix SHARD --format conllu` and
writes one output per shard. The outputs, joined in shard order, equal one
process's output on the whole corpus up to the sentence id prefixes.

    dask_test.py TAMIL DICTIONARY CORPUS
"""
import os
import re
import subprocess
import sys
import tempfile

try:
    from dask.distributed import Client, LocalCluster
except ImportError:
    print("python3-distributed not installed: skipped")
    sys.exit(77)


def analyse_shard(tamil, dictionary, shard, path, out_path):
    """Runs on a worker: one shard through the filter, to its own file."""
    with open(path, "rb") as src, open(out_path, "wb") as dst:
        subprocess.run([tamil, "analyse", "--dict", dictionary, "--format", "conllu",
                        "--sent-id-prefix", shard], stdin=src, stdout=dst, check=True,
                       timeout=60)
    return out_path


def main():
    tamil, dictionary, corpus = sys.argv[1:4]
    lines = open(corpus, "rb").read().splitlines(keepends=True)
    work = tempfile.mkdtemp()
    shards = []
    per = (len(lines) + 4) // 5
    for k in range(5):
        name = "shard%d" % (k + 1)
        path = os.path.join(work, name + ".txt")
        with open(path, "wb") as f:
            f.writelines(lines[k * per:(k + 1) * per])
        shards.append((name, path, os.path.join(work, name + ".conllu")))

    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      host="127.0.0.1", dashboard_address=None) as cluster, \
            Client(cluster, timeout=30) as client:
        futures = [client.submit(analyse_shard, tamil, dictionary, name, path, out, pure=False)
                   for name, path, out in shards]
        outputs = client.gather(futures)

    joined = b"".join(open(p, "rb").read() for p in outputs)
    whole = subprocess.run([tamil, "analyse", "--dict", dictionary, "--format", "conllu", corpus],
                           stdout=subprocess.PIPE, check=True, timeout=60).stdout
    sent_id = re.compile(rb"^# sent_id = .*$", re.M)
    ids = sent_id.findall(joined)
    assert len(ids) == len(sent_id.findall(whole)), "sentence counts differ"
    for name, _, out in shards:
        assert re.search(rb"^# sent_id = " + name.encode() + rb"-\d+$",
                         open(out, "rb").read(), re.M), name + ": ids lack the prefix"
    assert sent_id.sub(b"", joined) == sent_id.sub(b"", whole), "outputs differ"
    print("dask: %d shards, same output as one process" % len(shards))


if __name__ == "__main__":
    main()

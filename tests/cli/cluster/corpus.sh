# Sourced by the cluster tests: writes a corpus of romanized news-like
# lines to the file named by $1 (empty lines, punctuation, numbers, Unicode
# Tamil and bytes that are not UTF-8 among them).
write_corpus() {
  local i
  for ((i = 1; i <= 3000; i++)); do
    case $((i % 6)) in
      0) echo "teeti en kaN, colliviTTeen avan ruupaay $i.5e3." ;;
      1) echo "" ;;
      2) echo "ndaaTu muzhuvatum vimaanap pookkuvarattil eeRpaTTu varum vaLarcci $i" ;;
      3) printf 'paTittup poonaan \xff z\x80zz %d\n' "$i" ;;
      4) echo "தமிழ் மருந்து kaNkaL ($i)" ;;
      5) echo "itu toTarpaaka, avar putankizhamai veLiyiTTa aRikkai:." ;;
    esac
  done > "$1"
}

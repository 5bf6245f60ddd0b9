#!/usr/bin/env bash
# Usage: office_opens.sh FOLIANT INPUT.pdf PHRASE...
#
# Converts a one-page PDF to each format with the command, has LibreOffice print every package to
# PDF, and fails unless each print has one page and shows each phrase. The document and the slide
# must also show every word of the input; a sheet's cells cut long text off at the printed edge.
set -euo pipefail

foliant=${1:?usage: office_opens.sh FOLIANT INPUT.pdf PHRASE...}
input=${2:?usage: office_opens.sh FOLIANT INPUT.pdf PHRASE...}
phrases=("${@:3}")

for tool in soffice pdfinfo pdftotext; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing; scripts/install-packages test installs it" >&2
    exit 1
  fi
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Its own profile, so that it neither meets another instance nor needs a home or a display.
office() {
  soffice "-env:UserInstallation=file://$folder/profile" --headless --norestore \
    --convert-to "$1" --outdir "$folder/printed" "${@:2}" >"$folder/office.log" 2>&1 ||
    cat "$folder/office.log" >&2
}

words_of() {
  pdftotext "$1" - | grep -oE '[[:alpha:]]+' | sort -u
}

# One line, with runs of spaces made one.
text_of() {
  pdftotext "$1" - | tr -s '[:space:]' ' '
}

check_print() {
  local package=$1 whole_words=$2
  local printed="$folder/printed/${package%.*}.pdf"
  if [[ ! -s $printed ]]; then
    fail "$package: LibreOffice gave no PDF"
    return
  fi
  local pages
  pages=$(pdfinfo "$printed" | awk '/^Pages:/ { print $2 }')
  [[ $pages == 1 ]] || fail "$package: $pages pages where the input has 1"

  local text phrase
  text=$(text_of "$printed")
  for phrase in "${phrases[@]}"; do
    [[ $text == *"$phrase"* ]] || fail "$package: \"$phrase\" is not shown"
  done
  if [[ $whole_words == yes ]]; then
    local missing
    missing=$(words_of "$printed" | comm -23 "$folder/input.words" - | tr '\n' ' ')
    [[ -z $missing ]] || fail "$package: these words of the input are not shown: $missing"
  fi
}

words_of "$input" >"$folder/input.words"
for package in document.docx presentation.pptx workbook.xlsx; do
  "$foliant" --quiet "$input" "$folder/$package" || fail "$package: the command failed"
done

office pdf "$folder/document.docx" "$folder/presentation.pptx"
# A sheet on one page, however wide, as the slide and the page are.
office 'pdf:calc_pdf_Export:{"SinglePageSheets":{"type":"boolean","value":"true"}}' \
  "$folder/workbook.xlsx"

check_print document.docx yes
check_print presentation.pptx yes
check_print workbook.xlsx no

if ((failures > 0)); then
  echo "FAIL: LibreOffice does not show the three packages as the input" >&2
  exit 1
fi
echo "PASS: LibreOffice shows the document, the presentation and the workbook as one page each"

// Reads the RegExp's answers on random cases (tests/regexp_oracle/regexp_cases.cpp) from standard
// input and compares each with this ECMAScript engine's RegExp without the u flag. Cases that meet
// one of the object's deliberate departures, or a difference left alone, are counted apart.
'use strict';
const readline = require('readline');

// What the comparison must know of a pattern's structure.
function shape(pattern) {
  const result = { dot: false, innerCaptureRepeated: false, openReference: false,
    reference: false, repeatFromTwo: false, readOtherwise: false };
  const total = (pattern.replace(/\\./g, '').replace(/\[(?:\\.|[^\]])*\]/g, '').match(/\((?!\?)/g) || [])
    .length;
  const stack = [];
  let groups = 0;
  let i = 0;
  const quantifier = () => {
    const rest = pattern.slice(i);
    const m = /^(?:[*+?]|\{(\d+)(?:,(\d*))?\})/.exec(rest);
    if (!m) return null;
    return { min: m[1] !== undefined ? Number(m[1]) : rest[0] === '+' ? 1 : 0 };
  };
  while (i < pattern.length) {
    const c = pattern[i];
    if (c === '\\') {
      const d = pattern[i + 1];
      if (d >= '1' && d <= '9') {
        // The object reads one or two digits as a group opened before; the engines read every
        // digit, as a group anywhere in the pattern, else as an octal code.
        const digits = /^\d+/.exec(pattern.slice(i + 1))[0];
        let n = Number(d);
        if (digits.length > 1 && n * 10 + Number(digits[1]) <= groups) n = n * 10 + Number(digits[1]);
        const ours = n <= groups ? n : 0;
        const theirs = Number(digits) <= total ? Number(digits) : 0;
        if (ours !== theirs || (ours && String(ours) !== digits)) result.readOtherwise = true;
        if (ours) result.reference = true;
        if (ours && stack.some((g) => g.number === ours)) result.openReference = true;
      }
      i += 2;
    } else if (c === '[') {
      i += 1;
      if (pattern[i] === '^') i += 1;
      while (i < pattern.length && pattern[i] !== ']') i += pattern[i] === '\\' ? 2 : 1;
      i += 1;
    } else if (c === '(') {
      const capturing = pattern[i + 1] !== '?';
      if (capturing) groups += 1;
      stack.push({ capturing, number: capturing ? groups : 0, inner: false });
      i += capturing ? 1 : 3;
    } else if (c === ')') {
      const group = stack.pop();
      i += 1;
      const q = quantifier();
      if (q && group.inner) result.innerCaptureRepeated = true;
      if (q && q.min >= 2) result.repeatFromTwo = true;
      if (stack.length) stack[stack.length - 1].inner ||= group.inner || group.capturing;
    } else {
      if (c === '.') result.dot = true;
      i += 1;
    }
  }
  return result;
}

function engineMatches(pattern, subject, flags) {
  let re;
  try {
    re = new RegExp(pattern, 'g' + flags);
  } catch (e) {
    return null;
  }
  const out = [];
  let m;
  while ((m = re.exec(subject)) !== null) {
    out.push([m[0], m.index, m.slice(1).map((g) => (g === undefined ? null : g))]);
    if (m[0] === '') re.lastIndex += 1;
  }
  return out;
}

const counts = { cases: 0, agree: 0 };
const examples = {};
function count(kind, c) {
  counts[kind] = (counts[kind] || 0) + 1;
  if (kind !== 'agree' && (examples[kind] ||= []).length < 5) examples[kind].push(c);
}

const lines = readline.createInterface({ input: process.stdin });
lines.on('line', (line) => {
  const c = JSON.parse(line);
  counts.cases += 1;
  const flags = (c.ignoreCase ? 'i' : '') + (c.multiline ? 'm' : '');
  const expected = engineMatches(c.pattern, c.subject, flags);
  const s = shape(c.pattern);
  if (JSON.stringify(expected) === JSON.stringify(c.found)) return count('agree', c);
  const spans = (ms) => JSON.stringify(ms && ms.map((m) => [m[0], m[1]]));
  // Departures on purpose: "." matches a carriage return; syntax the engines lack is refused.
  if (s.dot && c.subject.includes('\r')) return count('departure: dot and carriage return', c);
  if (s.readOtherwise) return count('departure: backreference numbering', c);
  if (expected === null || c.found === null) return count('refused by one side', c);
  // Left alone: a group inside a repeated one keeps its text from an earlier pass.
  if (s.innerCaptureRepeated && spans(expected) === spans(c.found)) {
    return count('left alone: inner group text kept', c);
  }
  if (s.innerCaptureRepeated && s.reference) return count('left alone: reference to a kept group', c);
  if (s.openReference) return count('reference inside its own group', c);
  if (s.repeatFromTwo) return count('repeat from two passes', c);
  return count('disagree', { ...c, expected });
});
lines.on('close', () => {
  console.log(JSON.stringify(counts, null, 1));
  for (const [kind, list] of Object.entries(examples)) {
    console.log(kind);
    for (const c of list) console.log('  ' + JSON.stringify(c));
  }
});

# Reads a feed with feedparser and prints what it found, one field a line,
# so the tests compare our writer's output with an independent reader's.
import sys
import time

import feedparser

parsed = feedparser.parse(sys.argv[1])
print("bozo", 1 if parsed.bozo else 0)
print("version", parsed.version)
print("feed.title", parsed.feed.get("title", ""))
print("feed.link", parsed.feed.get("link", ""))
for entry in parsed.entries:
    print("title", entry.get("title", ""))
    print("link", entry.get("link", ""))
    print("id", entry.get("id", ""))
    print("author", entry.get("author", ""))
    stamp = entry.get("published_parsed")
    print("date", time.strftime("%Y-%m-%dT%H:%M:%SZ", stamp) if stamp else "")
    for enclosure in entry.get("enclosures", []):
        print("enclosure", enclosure.get("href", ""), enclosure.get("type", ""))

#!/usr/bin/env python3
"""The score server's web pages in a real browser.

Starts a private redis-server and the built brixo-scores; a few players
(hostile names among them) sign in through the HTTP API, play the day's game
and a classic one (the simulator's player, on the dealt seeds) and report
them, verified by the server's replay. Then every page loads in one
headless Chromium session at a phone's and a desktop's size: no horizontal
scroll, each hostile name shown as text (no element made, no script run),
and axe-core finds no serious or critical violation, in the light and the
dark scheme. --screenshots DIR saves a picture of each page.

Exit status: 0 passed, 1 failed, 77 skipped (no Chromium on this machine).
"""

import argparse
import datetime
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
SIZES = {"phone": (390, 844), "desktop": (1280, 800)}
# The pictures --screenshots saves (the README's): page and size.
SHOTS = {("daily", "desktop"), ("daily", "phone"), ("board", "desktop"), ("player", "phone")}

# Names that pass the server's name check yet are markup, or are written
# right to left; "Old name" gets a stored name from before bidi controls were
# refused, written straight into Redis (the page shows a placeholder).
HOSTILE_SCRIPT = "<script>x=1</script>"
HOSTILE_IMAGE = "<img src=x onerror=x=2>"
RIGHT_TO_LEFT = "שלום 42!"
BIDI_STORED = "\u202e<b>dlo</b>\u202c"
PLAYERS = ["Mira", "Tomasz", HOSTILE_SCRIPT, "Aiko", RIGHT_TO_LEFT, HOSTILE_IMAGE, "Zoë",
           "Wolfeschlegelsteinhausen", "Old name"]
# The day's mode of the test's server: not timed, so the simulator's games
# (whose clock does not run) replay within the rules.
DAILY_MODE = "border"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Redis:
    """A private redis-server on a unix socket, and a tiny RESP client of it."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "redis.sock")
        self.process = subprocess.Popen(
            ["redis-server", "--port", "0", "--unixsocket", self.path, "--unixsocketperm", "700", "--save", "",
             "--appendonly", "no", "--dir", folder, "--logfile", os.path.join(folder, "redis.log")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while True:
            try:
                self.connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.connection.connect(self.path)
                self.reader = self.connection.makefile("rb")
                if self.command("PING") == "PONG":
                    return
            except OSError:
                self.connection.close()
            check(self.process.poll() is None, "redis-server exited at start")
            check(time.monotonic() < deadline, "redis-server did not start")
            time.sleep(0.02)

    def command(self, *args):
        out = b"*%d\r\n" % len(args)
        for arg in args:
            data = arg.encode() if isinstance(arg, str) else str(arg).encode()
            out += b"$%d\r\n%s\r\n" % (len(data), data)
        self.connection.sendall(out)
        return self._reply()

    def _reply(self):
        line = self.reader.readline().rstrip(b"\r\n")
        kind, rest = line[:1], line[1:]
        if kind == b"+":
            return rest.decode()
        if kind == b"-":
            raise Failure("redis: " + rest.decode())
        if kind == b":":
            return int(rest)
        if kind == b"$":
            if int(rest) < 0:
                return None
            data = self.reader.read(int(rest) + 2)[:-2]
            return data.decode()
        if kind == b"*":
            return [self._reply() for _ in range(int(rest))]
        raise Failure("redis: unexpected answer %r" % line)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Scores:
    """The built brixo-scores on a free loopback port over that Redis."""

    def __init__(self, binary, redis, folder):
        self.log = os.path.join(folder, "scores.log")
        with open(self.log, "wb") as out:
            self.process = subprocess.Popen(
                [binary, "--redis-socket", redis.path, "--port", "0", "--threads", "2",
                 "--accounts-per-minute", "0", "--daily-modes", DAILY_MODE], stdout=out, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        self.port = None
        while self.port is None:
            check(self.process.poll() is None, "brixo-scores exited at start:\n" + self.text())
            check(time.monotonic() < deadline, "brixo-scores did not start:\n" + self.text())
            for line in self.text().splitlines():
                if '"listening"' in line:
                    self.port = json.loads(line)["port"]
            time.sleep(0.02)
        self.url = "http://127.0.0.1:%d" % self.port

    def text(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def call(self, method, path, body=None, token=None):
        request = urllib.request.Request(self.url + path, method=method,
                                         data=None if body is None else json.dumps(body).encode())
        request.add_header("Content-Type", "application/json")
        if token:
            request.add_header("Authorization", "Bearer " + token)
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, dict(answer.headers), answer.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, dict(error.headers), error.read().decode()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def play(sim, folder, mode, seed, bot="greedy", run=1):
    """A dealt game played out by one of the simulator's players: its score and moves."""
    log = os.path.join(folder, "game.json")
    subprocess.run([sim, "play", "--mode", mode, "--games", "1", "--game-seed", seed, "--save-log", log,
                    "--bot", bot, "--seed", str(run)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    with open(log, encoding="utf-8") as saved:
        return json.load(saved)


def report(scores, token, game_id, game):
    body = {"mode": game["mode"], "score": game["score"], "gameId": game_id, "moves": game["moves"],
            "playedAt": int(time.time() * 1000)}
    status, _, answer = scores.call("POST", "/v1/scores", body, token)
    check(status == 200 and json.loads(answer).get("verified"), "a played game was not verified: " + answer)
    return json.loads(answer)


def fill(scores, redis, sim, folder):
    """Every player signs in, plays the day's game and a classic one, and reports both."""
    ids = {}
    for run, name in enumerate(PLAYERS):
        status, _, body = scores.call("POST", "/v1/players", {"name": name})
        check(status == 201, "the name %r was refused: %s" % (name, body))
        made = json.loads(body)
        ids[name] = made["playerId"]
        token = made["token"]
        status, _, body = scores.call("POST", "/v1/daily", {}, token)
        check(status == 200, "no daily game: " + body)
        day = json.loads(body)
        # One deal for all: the random player, run apart, makes the scores differ.
        game = play(sim, folder, day["mode"], day["seed"], "random", run)
        check("daily" in report(scores, token, day["gameId"], game),
              "the day's game did not go on the day's board")
        status, _, body = scores.call("POST", "/v1/games", {"mode": "classic"}, token)
        check(status == 201, "no dealt game: " + body)
        dealt = json.loads(body)
        report(scores, token, dealt["gameId"], play(sim, folder, "classic", dealt["seed"]))
        if name == "Tomasz":
            # A game the server never dealt: on the unverified boards only, never on a page.
            status, _, body = scores.call("POST", "/v1/scores", {"mode": "classic", "score": 99999, "gameId": "local-1"},
                                          token)
            check(status == 200, "an unverified report was refused: " + body)
    redis.command("HSET", "p:" + ids["Old name"], "n", BIDI_STORED)
    return ids


def browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for argument in ("--headless=new", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
                     "--disable-extensions", "--hide-scrollbars", "--lang=en-US"):
        options.add_argument(argument)
    # Chromium's sandbox cannot start as root; anyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(executable_path=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_script_timeout(30)
    driver.set_page_load_timeout(30)
    return driver


def emulate(driver, size, dark=False):
    width, height = SIZES[size]
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": size == "phone"})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                           {"features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})


def axe_violations(driver, axe_source):
    if not driver.execute_script("return typeof axe !== 'undefined'"):
        driver.execute_script(axe_source)
    violations = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']})"
        "  .then(r => done(r.violations.map(v => ({id: v.id, impact: v.impact, help: v.help,"
        "    nodes: v.nodes.map(n => n.target.join(' ')).slice(0, 5)}))))"
        "  .catch(e => done([{id: 'axe-error', impact: 'critical', help: String(e), nodes: []}]));")
    return [v for v in violations if v["impact"] in ("serious", "critical")]


def check_page(driver, url, name, axe_source, screenshots, names_shown):
    """One page at both sizes and in both schemes; `names_shown`: texts that must appear as names."""
    for size in SIZES:
        emulate(driver, size)
        driver.get(url)
        check(driver.execute_script("return document.documentElement.lang") == "en", url + ": no lang")
        check(driver.title.endswith("· Brixo"), url + ": title %r" % driver.title)
        overflow = driver.execute_script(
            "const e = document.scrollingElement; return [e.scrollWidth, e.clientWidth];")
        check(overflow[0] <= overflow[1], "%s at %s scrolls sideways: %d px wide in %d" % (url, size, *overflow))
        # The player's texts stayed text: no element of theirs, no script ran.
        check(driver.execute_script("return typeof x") == "undefined", url + ": a name's script ran")
        check(driver.execute_script("return document.querySelectorAll('script, img, b, iframe').length") == 0,
              url + ": a name made an element")
        shown = driver.execute_script("return [...document.querySelectorAll('bdi')].map(b => b.textContent)")
        for text in names_shown:
            check(text in shown, "%s: the name %r is not shown as text (names: %r)" % (url, text, shown))
        check(driver.execute_script("return [...document.querySelectorAll('bdi')].every(b => !b.children.length)"),
              url + ": a name holds an element")
        body = driver.execute_script("return document.body.textContent")
        check("\u202e" not in body and "\u202c" not in body, url + ": a bidi control reached the page")
        for dark in (False, True) if size == "desktop" else (False,):
            if dark:
                emulate(driver, size, dark=True)
            bad = axe_violations(driver, axe_source)
            check(not bad, "%s at %s%s: axe found %s" % (url, size, " (dark)" if dark else "",
                                                         json.dumps(bad, ensure_ascii=False, indent=1)))
        if screenshots and (name, size) in SHOTS:
            emulate(driver, size)
            driver.save_screenshot(os.path.join(screenshots, "web-%s-%s.png" % (name, size)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scores", required=True, help="the built brixo-scores")
    parser.add_argument("--sim", required=True, help="the built brixo-sim, whose player plays the dealt games")
    parser.add_argument("--axe", default=os.path.join(HERE, "node_modules", "axe-core", "axe.min.js"))
    parser.add_argument("--screenshots", help="folder to save a picture of each page in")
    args = parser.parse_args()

    if not shutil.which("chromium"):
        print("SKIPPED: no chromium on this machine (scripts/install-deps installs it)")
        return SKIPPED
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("FAILED: python3-selenium is missing for %s (scripts/install-deps installs it)" % sys.executable)
        return 1
    if not os.path.exists(args.axe):
        print("FAILED: no axe-core at %s: run `npm ci` in tests/web" % args.axe)
        return 1
    with open(args.axe, encoding="utf-8") as source:
        axe_source = source.read()
    if args.screenshots:
        os.makedirs(args.screenshots, exist_ok=True)

    started = time.monotonic()
    folder = tempfile.mkdtemp(prefix="brixo-web-")
    redis = scores = driver = None
    try:
        redis = Redis(folder)
        scores = Scores(args.scores, redis, folder)
        ids = fill(scores, redis, args.sim, folder)
        # The API shows the stored name's placeholder too: the page must agree.
        placeholder = json.loads(scores.call("GET", "/v1/players/" + ids["Old name"])[2])["name"]
        check(placeholder.startswith("Player "), "the stored bidi name is shown as " + repr(placeholder))
        everyone = [name for name in PLAYERS if name != "Old name"] + [placeholder]
        yesterday = (datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(days=1)).strftime("%Y-%m-%d")
        pages = [
            ("daily", "/", everyone),
            ("daily-yesterday", "/daily/" + yesterday, []),
            ("board", "/boards/classic/alltime", everyone),
            ("board-total", "/boards/total/weekly", everyone),
            ("player", "/players/" + ids[HOSTILE_SCRIPT], [HOSTILE_SCRIPT]),
            ("player-rtl", "/players/" + ids[RIGHT_TO_LEFT], [RIGHT_TO_LEFT]),
        ]
        driver = browser()
        for name, path, names_shown in pages:
            check_page(driver, scores.url + path, name, axe_source, args.screenshots, names_shown)
        # The unverified game is on no page.
        status, _, board = scores.call("GET", "/boards/classic/alltime")
        check(status == 200 and "99,999" not in board, "an unverified game reached the board page")
    except Failure as failure:
        print("FAILED: %s" % failure)
        if scores:
            print("brixo-scores log:\n" + scores.text()[-4000:])
        return 1
    finally:
        if driver:
            driver.quit()
        if scores:
            scores.stop()
        if redis:
            redis.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print("web pages: all %d pages passed at %s in %.1f s" % (
        len(pages), " and ".join("%dx%d" % s for s in SIZES.values()), time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())

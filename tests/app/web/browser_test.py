#!/usr/bin/python3
"""The web page played in a real browser: Debian's Chromium, headless, driven through chromedriver.

It loads build/web/ from a local server, waits for the game's first frame, checks the screenshot of the menu
for the drawn menu (the campaign card's PLAY button where the game says it is), starts a campaign battle and
throws by touch (the browser's own touch events, as a phone sends them), reads the page's log and the battle's
summary, and reads the save back out of the browser's IndexedDB to decrypt it with the openssl command line.
A reload must find that save again, and a phone-sized screen at three pixels a point takes a touch on PLAY.
Prints the page's size, its load time and the frame times.

    browser_test.py --page build/web --out build/web-test --key SAVE_KEY_TEXT
Exit code 0 when every check passed; the last line is "N passed, N failed".
"""
import argparse
import base64
import json
import os
import pathlib
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts"))
import serve_web  # noqa: E402

PAGE = "spearstand.html"
DATA_FOLDER = "/spearstand"
SAVE_FILE = DATA_FOLDER + "/PlayerData.xml"


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"ok   {what}")
        else:
            self.failed += 1
            print(f"FAIL {what}" + (f": {detail}" if detail else ""))
        return ok


def open_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--window-size=1280,800",
                     "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # A phone's screen: touch events, one finger at a time.
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    return driver


def wait_for(driver, script, seconds, poll=0.1):
    """The first truthy value of `script` within `seconds`, or None."""
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = driver.execute_script(script)
        except WebDriverException:
            value = None
        if value:
            return value
        time.sleep(poll)
    return None


def game_log(driver):
    return driver.execute_script("return window.spearstandLog || []")


def frame_times(driver):
    text = driver.execute_script(
        "return window.spearstandStarted ? UTF8ToString(Module._spearstand_web_frame_times()) : null")
    return json.loads(text) if text else {"frames": 0}


def load(driver, url, seconds=90):
    """Navigates and waits for the first frame; the seconds it took."""
    start = time.time()
    driver.get(url)
    started = wait_for(driver, "return window.spearstandStarted && "
                               "JSON.parse(UTF8ToString(Module._spearstand_web_frame_times())).frames > 0", seconds)
    return time.time() - start if started else None


def css_point(driver, path):
    """The object's point on the page in CSS pixels, or None when it is not on screen."""
    return driver.execute_script("""
        const reply = UTF8ToString(Module.ccall('spearstand_web_point_of', 'number', ['string'], [arguments[0]]));
        if (!reply) return null;
        const [x, y, w, h] = reply.split(' ').map(Number);
        const r = Module.canvas.getBoundingClientRect();
        return [r.left + x / w * r.width, r.top + (1 - y / h) * r.height];
    """, path)


def touch(driver, kind, point=None):
    points = [] if kind == "touchEnd" else [{"x": point[0], "y": point[1], "id": 0}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(driver, point):
    touch(driver, "touchStart", point)
    time.sleep(0.15)
    touch(driver, "touchEnd")


def drag(driver, start, end, seconds=0.6, steps=12):
    touch(driver, "touchStart", start)
    for i in range(1, steps + 1):
        time.sleep(seconds / steps)
        touch(driver, "touchMove", (start[0] + (end[0] - start[0]) * i / steps,
                                    start[1] + (end[1] - start[1]) * i / steps))
    time.sleep(0.1)
    touch(driver, "touchEnd")


def dismiss(driver, buttons, quiet_seconds=3.0, most_seconds=30.0):
    """Taps each of these buttons whenever its window shows, until none has shown for `quiet_seconds`. The
    buttons it tapped, in order."""
    tapped = []
    quiet_since = time.time()
    end = time.time() + most_seconds
    while time.time() - quiet_since < quiet_seconds and time.time() < end:
        shown = next((b for b in buttons if css_point(driver, b) is not None), None)
        if shown is None:
            time.sleep(0.2)
            continue
        time.sleep(1.0)  # the window's entrance
        point = css_point(driver, shown)
        if point is not None:
            tap(driver, point)
            tapped.append(shown)
        time.sleep(1.0)
        quiet_since = time.time()
    return tapped


def set_hidden(driver, hidden):
    """Tells the page its tab was hidden or shown again, as the browser does."""
    driver.execute_script("""
        Object.defineProperty(document, 'hidden', {value: arguments[0], configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: arguments[0] ? 'hidden' : 'visible',
                                                            configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
    """, hidden)


def screenshot(driver, file):
    driver.save_screenshot(str(file))
    return Image.open(file).convert("RGB")


def drawn_picture(image):
    """How many distinct colours the picture has: a blank or one-colour canvas has a handful."""
    small = image.resize((320, 200))
    return len(set(small.getdata()))


def is_green_button(image, point, half=24):
    """The confirm buttons are green: most of a small box around the point (less the white label) has G well
    above R and B. Also the share found."""
    x, y = int(point[0]), int(point[1])
    box = [image.getpixel((x + dx, y + dy)) for dx in range(-half, half + 1, 4) for dy in range(-half // 2, half // 2 + 1, 4)]
    green = sum(1 for r, g, b in box if g > r + 40 and g > b + 40) / len(box)
    return green >= 0.4, f"{green:.0%} green"


def stored_save(driver):
    """The save file as IndexedDB holds it (the copy a reload starts from), as text; None when absent."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const open = indexedDB.open(arguments[0]);
        open.onerror = () => done(null);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) { done(null); return; }
          const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(arguments[1]);
          get.onsuccess = () => done(get.result && get.result.contents
                                     ? new TextDecoder().decode(get.result.contents) : null);
          get.onerror = () => done(null);
        };
    """, DATA_FOLDER, SAVE_FILE)


def memory_save(driver):
    return driver.execute_script(
        "try { return FS.readFile(arguments[0], {encoding: 'utf8'}); } catch (e) { return null; }", SAVE_FILE)


def storage_settled(driver, seconds=10):
    return wait_for(driver, "const s = Module.spearstandStorage; return s && !s.busy && !s.again && s.stored > 0",
                    seconds)


def decrypt(text, key):
    key_hex = key.encode("utf-8")[:16].hex()
    result = subprocess.run(["openssl", "enc", "-d", "-aes-128-ecb", "-K", key_hex, "-a", "-A"],
                            input=text.strip().encode(), capture_output=True)
    return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None


def page_sizes(folder):
    return {p.suffix.lstrip("."): p.stat().st_size for p in pathlib.Path(folder).glob("spearstand.*")}


def follow_links(driver, checks):
    """The settings window's links open in a tab of their own (the page's window.open is watched, so nothing
    leaves this machine): a web page and the bug report's mail."""
    driver.execute_script("window.spearstandOpened = []; window.open = function (link) { "
                          "window.spearstandOpened.push(link); return null; };")
    tap(driver, css_point(driver, "buSetting"))
    if not checks.check(wait_for(driver, "return UTF8ToString(Module.ccall('spearstand_web_point_of', 'number', "
                                         "['string'], ['Setting/buLikeUs'])) !== ''", 5) is not None,
                        "a touch on the gear opens the settings"):
        return
    time.sleep(1.0)  # the window's entrance
    for button in ("Setting/buLikeUs", "Setting/buReport"):
        tap(driver, css_point(driver, button))
        time.sleep(0.5)
    opened = driver.execute_script("return window.spearstandOpened")
    checks.check(len(opened) == 2 and opened[0].startswith("http") and opened[1].startswith("mailto:"),
                 "the settings' like-us and report links open a web page and a mail", str(opened))
    tap(driver, css_point(driver, "Setting/buBack"))
    checks.check(wait_for(driver, "return UTF8ToString(Module.ccall('spearstand_web_point_of', 'number', "
                                  "['string'], ['Setting/buBack'])) === ''", 5) is not None,
                 "the settings close again")
    time.sleep(0.5)


def play(driver, url, out, key, checks):
    loaded = load(driver, url)
    if not checks.check(loaded is not None, "the page draws its first frame within 90 s"):
        print("\n".join(game_log(driver)[-20:]))
        return
    print(f"load time to the first frame: {loaded:.2f} s")
    statuses = driver.execute_script("return window.spearstandStatus")
    overlay = driver.execute_script("return getComputedStyle(document.getElementById('loading')).display")
    checks.check(any(re.search(r"\((\d+)/(\d+)\)", text) for text in statuses) and overlay == "none",
                 "the loading bar follows the data file's download and goes once the game runs",
                 f"{statuses[-3:]}, overlay {overlay}")
    time.sleep(2.0)  # the menu's own entrance

    play_button = css_point(driver, "Campaign/buPlay")
    menu = screenshot(driver, out / "menu.png")
    checks.check(drawn_picture(menu) > 400, "the menu screenshot is a drawn picture",
                 f"{drawn_picture(menu)} colours")
    if checks.check(play_button is not None, "the campaign card's PLAY button is on screen"):
        green, colour = is_green_button(menu, play_button)
        checks.check(green, "the screenshot shows the green PLAY button where the game has it", str(colour))

    log = game_log(driver)
    checks.check("SERIALZER: SAVE DONE!!!!" in log, "the first start writes a new save", "\n".join(log[-10:]))
    checks.check(storage_settled(driver) is not None, "the save is copied to the browser's storage")
    stored = stored_save(driver)
    checks.check(stored is not None and stored == memory_save(driver),
                 "IndexedDB holds the very file the game wrote")
    plain = decrypt(stored or "", key)
    record = None
    try:
        record = ET.fromstring(plain) if plain else None
    except ET.ParseError:
        pass
    if checks.check(record is not None and record.tag == "ThePlayerData",
                    "the stored save decrypts with the openssl command line to the player record"):
        checks.check(record.findtext("iCoin") == "200" and record.findtext("iCampaint_CurrentLevel") == "1",
                     "a new record: 200 coins, campaign level 1",
                     f"coins {record.findtext('iCoin')}, level {record.findtext('iCampaint_CurrentLevel')}")

    audio_before = driver.execute_script("const s = Module.SDL2; return s && s.audioContext && s.audioContext.state")
    follow_links(driver, checks)
    tap(driver, play_button)
    battle = wait_for(driver, "return (window.spearstandLog || []).includes('LEVEL: 1')", 15)
    checks.check(battle is not None, "a touch on PLAY starts the level-1 battle (log 'LEVEL: 1')",
                 "\n".join(game_log(driver)[-10:]))
    audio_after = driver.execute_script("const s = Module.SDL2; return s && s.audioContext && s.audioContext.state")
    print(f"audio: {audio_before} before the first touch, {audio_after} after it")
    checks.check(audio_after == "running", "the first touch turns the sound on", f"{audio_before} -> {audio_after}")

    # Level 1 opens with the tutorial, then the shield offer; each closes with its own button.
    closed = dismiss(driver, ["Tutorial/buClose", "ShieldOffer/buClose"])
    checks.check("tutorial" in game_log(driver), "the first battle shows the tutorial (log 'tutorial')")
    checks.check("Tutorial/buClose" in closed, "a touch on the tutorial's OK closes it", str(closed))
    checks.check(all(css_point(driver, b) is None for b in ("Tutorial/buClose", "ShieldOffer/buClose")),
                 "no window is left over the battle")
    time.sleep(2.0)  # the warrior walks in

    canvas = driver.execute_script("const r = Module.canvas.getBoundingClientRect(); return [r.width, r.height];")
    before = json.loads(driver.execute_script("return UTF8ToString(Module._spearstand_web_report())"))
    # A finger drags back and down from the middle of the field and lets go: a throw up and to the right.
    start = (canvas[0] * 0.45, canvas[1] * 0.45)
    drag(driver, start, (start[0] - canvas[0] * 0.12, start[1] + canvas[1] * 0.10))
    thrown = wait_for(driver, "return JSON.parse(UTF8ToString(Module._spearstand_web_report())).throws > arguments[0]"
                      .replace("arguments[0]", str(before.get("throws", 0))), 5)
    time.sleep(0.25)
    battle_shot = screenshot(driver, out / "battle.png")
    report = json.loads(driver.execute_script("return UTF8ToString(Module._spearstand_web_report())"))
    print("battle report:", json.dumps(report))
    checks.check(thrown is not None and report.get("status") == "playing",
                 "a touch drag and release throws the weapon in a running battle",
                 f"throws {before.get('throws')} -> {report.get('throws')}, status {report.get('status')}")
    checks.check(drawn_picture(battle_shot) > 400, "the battle screenshot is a drawn picture")

    time.sleep(3.0)
    times = frame_times(driver)
    print(f"frame times over the last {min(times['frames'], 600)} frames: work median {times['workMedianMs']:.2f} ms, "
          f"p95 {times['workP95Ms']:.2f} ms; frame interval median {times['intervalMedianMs']:.2f} ms")

    # The tab goes to the background: the battle pauses, and what the desktop program stores on exit is stored and
    # reaches IndexedDB. (Headless Chromium never hides its tab, so the page is told it is hidden.)
    synced = driver.execute_script("return Module.spearstandStorage.stored")
    set_hidden(driver, True)
    paused = wait_for(driver, "return UTF8ToString(Module.ccall('spearstand_web_point_of', 'number', ['string'], "
                              "['Pause/buBack'])) !== ''", 5)
    checks.check(paused is not None, "hiding the tab pauses the battle (the pause window shows)")
    checks.check(wait_for(driver, f"return Module.spearstandStorage.stored > {synced} && "
                                  "!Module.spearstandStorage.busy", 10) is not None,
                 "hiding the tab stores the game and copies it to IndexedDB")
    set_hidden(driver, False)
    if paused:
        time.sleep(1.0)  # the window's entrance
        tap(driver, css_point(driver, "Pause/buBack"))
        resumed = wait_for(driver, "return UTF8ToString(Module.ccall('spearstand_web_point_of', 'number', "
                                   "['string'], ['Pause/buBack'])) === ''", 5)
        checks.check(resumed is not None, "a touch on resume closes the pause window")
    synced = driver.execute_script("return Module.spearstandStorage.stored")
    driver.execute_script("window.dispatchEvent(new Event('pagehide'))")
    checks.check(wait_for(driver, f"return Module.spearstandStorage.stored > {synced} && "
                                  "!Module.spearstandStorage.busy", 10) is not None,
                 "closing the page stores the game and copies it to IndexedDB")

    # The canvas follows the window (a phone turned round, a desktop window resized), and so does the game.
    driver.set_window_size(900, 760)
    time.sleep(1.0)
    sizes = driver.execute_script("""
        const reply = UTF8ToString(Module.ccall('spearstand_web_point_of', 'number', ['string'], ['buPause']));
        return [innerWidth, innerHeight, Module.canvas.width, Module.canvas.height, devicePixelRatio, reply];""")
    inner_w, inner_h, canvas_w, canvas_h, ratio, reply = sizes
    game_w, game_h = (reply.split(" ")[2:4] if reply else ("?", "?"))
    checks.check(abs(canvas_w - inner_w * ratio) <= 1 and abs(canvas_h - inner_h * ratio) <= 1 and
                 game_w == str(canvas_w) and game_h == str(canvas_h),
                 "after a resize the canvas fills the window and the game draws at its size",
                 f"window {inner_w}x{inner_h}, canvas {canvas_w}x{canvas_h}, game {game_w}x{game_h}")

    # A second tab of the game shares the storage: it plays from the save but writes none, so it cannot put its
    # older copy over the first tab's progress.
    first_tab = driver.current_window_handle
    stored_before = stored_save(driver)
    driver.switch_to.new_window("tab")
    second = load(driver, url)
    log = game_log(driver)
    checks.check(second is not None and any("another copy of the game is using" in line for line in log),
                 "a second tab says another copy holds the save", "\n".join(log[-10:]))
    set_hidden(driver, True)
    time.sleep(1.5)
    checks.check(driver.execute_script("return Module.spearstandStorage.stored") == 0 and
                 "SERIALZER: SAVE DONE!!!!" not in game_log(driver), "the second tab stores nothing")
    driver.close()
    driver.switch_to.window(first_tab)
    checks.check(stored_save(driver) == stored_before, "the first tab's save is untouched by the second")

    # A reload starts from IndexedDB: the record is read, not created anew.
    driver.execute_script("window.spearstandLog = []")
    reloaded = load(driver, url)
    log = game_log(driver)
    checks.check(reloaded is not None and "SERIALZER: GET PLAYER DATA DONE!" in log and
                 "SERIALZER: NO FILE EXITS" not in log, "a reload reads the stored save back",
                 "\n".join(log[-10:]))


def play_on_a_phone(driver, url, out, checks):
    """A phone's screen held sideways: 844 x 390 points at three pixels a point. A touch on PLAY must land."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_script("window.spearstandLog = []")
    if not checks.check(load(driver, url) is not None, "the page starts on a phone-sized screen"):
        return
    time.sleep(2.0)
    canvas = driver.execute_script("return [Module.canvas.width, Module.canvas.height]")
    checks.check(canvas == [2532, 1170], "on the phone the canvas has the screen's own pixels", str(canvas))
    shot = screenshot(driver, out / "phone-menu.png")
    checks.check(drawn_picture(shot) > 400, "the phone's menu is a drawn picture")
    play_button = css_point(driver, "Campaign/buPlay")
    if play_button is not None:
        tap(driver, play_button)
    checks.check(wait_for(driver, "return (window.spearstandLog || []).includes('LEVEL: 1')", 15) is not None,
                 "on the phone a touch on PLAY starts the battle")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", default="build/web")
    parser.add_argument("--out", default="build/web-test")
    parser.add_argument("--key", required=True, help="the save file's key text (the build setting)")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    if not (pathlib.Path(args.page) / PAGE).is_file():
        print(f"browser_test.py: no {PAGE} in {args.page}; run make web first")
        print("0 passed, 1 failed")
        return 1

    sizes = page_sizes(args.page)
    print("page size: " + ", ".join(f"{kind} {size / 1048576:.2f} MB" for kind, size in sorted(sizes.items())) +
          f", total {sum(sizes.values()) / 1048576:.2f} MB")
    server = serve_web.start(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/{PAGE}"
    checks = Checks()
    driver = open_browser()
    try:
        play(driver, url, out, args.key, checks)
        play_on_a_phone(driver, url, out, checks)
    finally:
        with open(out / "browser-console.log", "w", encoding="utf-8") as console:
            for entry in driver.get_log("browser"):
                console.write(f"{entry['level']} {entry['message']}\n")
        driver.quit()
        server.shutdown()
    print(f"screenshots: {out / 'menu.png'}, {out / 'battle.png'}, {out / 'phone-menu.png'}")
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""A local content server for the desktop demo, on the loopback address only:

    serve.py --build BUILD_DIR [--port 8642] [--document FILE] [--port-file FILE] [--own-address] [--rate KIB]

- GET /dlc/<package>.zip           a pack archive from BUILD_DIR/packs
- GET /xp/<configname>?...         the promotion document (the built-in one, or --document FILE);
                                   the query is ignored
- GET /xp/<icons folder>/<name>    a promotion image from the built-in images
- GET /xp/<icons folder>/experiments/<name>   the same, for icon experiments
Anything else answers 404. A game reaches it when its build settings promoUrlBase and dlcUrlBase
name it (scripts/content-server writes such a settings file for ./play). Each request is logged
on standard error.

--port 0 listens on a free port; --port-file FILE writes the port listened on into FILE once the
server accepts connections (a launcher waits for it). --own-address serves the document with
its globalconfig urlBase and dlcUrlBase pointing at this server, so that a game that fetches the
document from here downloads its packs from here too, whatever the port. --rate KIB sends pack
archives at about KIB kibibytes a second, so that the download overlay can be watched.
"""

import argparse
import http.server
import json
import os
import posixpath
import signal
import sys
import tempfile
import time
import urllib.parse

DOCUMENT = "Promo/Bundle/promoConfig.json"
IMAGES = "Promo/Bundle/Images"
TYPES = {".zip": "application/zip", ".json": "application/json", ".php": "application/json",
         ".png": "image/png", ".jpg": "image/jpeg"}


def routes(build, document):
    """Map of request path prefix -> directory, plus the document's own path."""
    with open(document, encoding="utf-8") as f:
        global_config = json.load(f)["globalconfig"]
    icons = global_config["icons"].strip("/")
    images = os.path.join(build, "resources", IMAGES)
    return {
        "/dlc/": os.path.join(build, "packs"),
        "/xp/%s/experiments/" % icons: images,
        "/xp/%s/" % icons: images,
    }, "/xp/" + global_config["configname"]


def point_at(document, port):
    """A copy of the document file whose server addresses name 127.0.0.1:port; returns its path."""
    with open(document, encoding="utf-8") as f:
        doc = json.load(f)
    base = "http://127.0.0.1:%d" % port
    doc["globalconfig"]["urlBase"] = base + "/xp/"
    doc["globalconfig"]["dlcUrlBase"] = base + "/dlc/"
    out = tempfile.NamedTemporaryFile("w", suffix=".json", prefix="promo-", delete=False, encoding="utf-8")
    with out:
        json.dump(doc, out)
    return out.name


def write_port(path, port):
    """Writes the port atomically, so a reader never sees a half-written number."""
    temporary = path + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write("%d\n" % port)
    os.replace(temporary, path)


def make_handler(folders, document_path, document, rate_kib=0):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):  # noqa: N802 (the name http.server calls)
            path = urllib.parse.urlsplit(self.path).path
            if path == document_path:
                return self.send_file(document, ".json")
            for prefix, folder in folders.items():
                if path.startswith(prefix):
                    name = path[len(prefix):]
                    # Only plain file names: nothing can reach outside the folder.
                    if name and "/" not in name and name not in (".", "..") and posixpath.basename(name) == name:
                        return self.send_file(os.path.join(folder, name), os.path.splitext(name)[1])
            self.send_error(404)

        def send_file(self, file_path, extension):
            try:
                with open(file_path, "rb") as f:
                    body = f.read()
            except OSError:
                return self.send_error(404)
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not rate_kib or extension != ".zip":
                self.wfile.write(body)
                return
            piece = max(1, rate_kib * 1024 // 10)
            for start in range(0, len(body), piece):
                self.wfile.write(body[start:start + piece])
                time.sleep(0.1)

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="build directory (with resources/ and packs/)")
    parser.add_argument("--port", type=int, default=8642)
    parser.add_argument("--document", help="promotion document to serve (default: the built-in one)")
    parser.add_argument("--port-file", help="write the port listened on into this file")
    parser.add_argument("--own-address", action="store_true",
                        help="serve the document with its server addresses pointing at this server")
    parser.add_argument("--rate", type=int, default=0, help="send pack archives at about this many KiB a second")
    args = parser.parse_args()
    document = args.document or os.path.join(args.build, "resources", DOCUMENT)
    folders, document_path = routes(args.build, document)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), None)
    port = server.server_address[1]
    served = point_at(document, port) if args.own_address else document
    server.RequestHandlerClass = make_handler(folders, document_path, served, args.rate)
    if args.port_file:
        write_port(args.port_file, port)
    print("Serving packs and the promotion on http://127.0.0.1:%d/" % port, flush=True)
    # A launcher stops the server with SIGTERM; leave through the clean-up below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        if served != document:
            os.remove(served)


if __name__ == "__main__":
    main()

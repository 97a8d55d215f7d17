#!/usr/bin/env python3
"""A local content server for the desktop demo, on the loopback address only:

    serve.py --build BUILD_DIR [--port 8642] [--document FILE]

- GET /dlc/<package>.zip           a pack archive from BUILD_DIR/packs
- GET /xp/<configname>?...         the promotion document (the built-in one, or --document FILE);
                                   the query is ignored
- GET /xp/<icons folder>/<name>    a promotion image from the built-in images
- GET /xp/<icons folder>/experiments/<name>   the same, for icon experiments
Anything else answers 404. The built-in promotion document points at http://127.0.0.1:8642
(the build's JIGSAW_CONTENT_SERVER), so a build started with this server running downloads its
packs from here. Each request is logged on standard error.
"""

import argparse
import http.server
import json
import os
import posixpath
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


def make_handler(folders, document_path, document):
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
            self.wfile.write(body)

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="build directory (with resources/ and packs/)")
    parser.add_argument("--port", type=int, default=8642)
    parser.add_argument("--document", help="promotion document to serve (default: the built-in one)")
    args = parser.parse_args()
    document = args.document or os.path.join(args.build, "resources", DOCUMENT)
    folders, document_path = routes(args.build, document)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(folders, document_path, document))
    print("Serving packs and the promotion on http://127.0.0.1:%d/" % args.port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

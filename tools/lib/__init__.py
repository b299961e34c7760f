"""Modules shared by the tools in tools/."""

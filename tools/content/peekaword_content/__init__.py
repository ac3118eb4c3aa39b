"""Offline content pipeline of Peekaword."""
